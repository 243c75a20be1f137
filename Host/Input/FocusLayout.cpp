/*
 * Works out focus movement from rectangles alone, keeping no state between calls. ReadingOrder
 * groups places into rows for stepping through them; Nearest scores the candidates in one
 * direction. Both return indices into the caller's list.
 */
#include "Host/Input/FocusLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Host/Core/Math.h"

namespace host {

namespace {
Vec2 Centre(const PixelRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
float Top(const PixelRect& r) { return r.y + r.height; }
}  // namespace

std::vector<size_t> ReadingOrder(const std::vector<PixelRect>& places) {
  std::vector<size_t> order(places.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Top(places[a]) > Top(places[b]); });
  // The highest place left leads a row: if it spans y 100 to 140, a place with its top at 120
  // joins, one with its top at 100 starts a later row.
  for (size_t i = 0; i < order.size();) {
    const PixelRect& lead = places[order[i]];
    size_t end = i + 1;
    while (end < order.size() && Top(places[order[end]]) > lead.y) ++end;
    std::stable_sort(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(end),
                     [&](size_t a, size_t b) { return Centre(places[a]).x < Centre(places[b]).x; });
    i = end;
  }
  return order;
}

std::optional<size_t> Nearest(const PixelRect& from, const std::vector<PixelRect>& places, int dx, int dy) {
  const Vec2 c = Centre(from);
  const bool vertical = dy != 0;
  const float sign = static_cast<float>(vertical ? dy : dx);
  // Places within about 27 degrees of the way come first; the others only when there are none.
  std::optional<size_t> best;
  float bestScore = 0;
  bool bestAhead = false;
  for (size_t i = 0; i < places.size(); ++i) {
    const PixelRect& o = places[i];
    const Vec2 oc = Centre(o);
    const float along = sign * (vertical ? oc.y - c.y : oc.x - c.x);
    // This also drops `from` itself, whose distance is 0.
    if (along < 1) continue;  // level with it, or behind
    const float lo = vertical ? std::max(from.x, o.x) : std::max(from.y, o.y);
    const float hi = vertical ? std::min(from.x + from.width, o.x + o.width) : std::min(Top(from), Top(o));
    // Overlapping spans make lo - hi negative, which counts as no distance across.
    const float across = std::max(0.0f, lo - hi);
    const float offset = std::fabs(vertical ? oc.x - c.x : oc.y - c.y);
    const float score = along + 3 * across + 0.1f * offset;
    // With 100 along, an offset of 40 is ahead (80 < 100) but 60 is not (120). Being ahead
    // outranks any score, and equal scores keep the earlier index.
    const bool ahead = 2 * offset < along;
    if (!best || (ahead && !bestAhead) || (ahead == bestAhead && score < bestScore)) best = i, bestScore = score, bestAhead = ahead;
  }
  return best;
}

}  // namespace host
