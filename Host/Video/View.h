#pragma once
// What one camera sees this frame, and how world points land on output pixels.

#include <SDL.h>

#include <algorithm>

#include "Host/Video/Float4.h"

namespace host {

class Camera;

/// A world rectangle that a renderer's drawing covers; the empty default touches no view.
struct WorldBox {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
};

struct View {
  const Camera* camera = nullptr;
  float left = 0, bottom = 0, right = 0, top = 0;  ///< world bounds of the view
  float pixelsPerUnit = 1;                         ///< output pixels per world unit
  SDL_Rect clip{};                                 ///< the view's output rectangle, from the top-left
  int layerMask = -1;                              ///< object layers the camera draws

  /// Output pixel (from the top-left) of a world point.
  SDL_FPoint ToPixel(float wx, float wy) const {
    return {static_cast<float>(clip.x) + (wx - left) * pixelsPerUnit,
            static_cast<float>(clip.y) + (top - wy) * pixelsPerUnit};
  }
  /// Output pixels of four world points, each as ToPixel gives it.
  void ToPixels(Float4 wx, Float4 wy, Float4& px, Float4& py) const {
    px = Splat(static_cast<float>(clip.x)) + (wx - Splat(left)) * Splat(pixelsPerUnit);
    py = Splat(static_cast<float>(clip.y)) + (Splat(top) - wy) * Splat(pixelsPerUnit);
  }
  /// True when the box touches the view.
  bool Touches(const WorldBox& b) const { return b.maxX >= left && b.minX <= right && b.maxY >= bottom && b.minY <= top; }
  /// True when a box of centre (cx, cy) and half extents (ex, ey) touches the view.
  bool Overlaps(float cx, float cy, float ex, float ey) const {
    return cx + ex >= left && cx - ex <= right && cy + ey >= bottom && cy - ey <= top;
  }
};

/// True when the box around a non-empty list of `points` (anything with a `position`), grown by
/// `pad`, overlaps the view.
template <class Points>
bool BoundsVisible(const View& view, const Points& points, float pad) {
  auto lo = points.front().position, hi = lo;
  for (const auto& p : points) {
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
  }
  return view.Overlaps((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (hi.x - lo.x) * 0.5f + pad, (hi.y - lo.y) * 0.5f + pad);
}

}  // namespace host
