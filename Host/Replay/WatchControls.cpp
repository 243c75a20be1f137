#include "Host/Replay/WatchControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Host/Core/Runtime.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Interface/ScreenParts.h"
#include "Host/Interface/Text.h"

namespace host {

namespace {
constexpr Color kBadge{0.72f, 0.1f, 0.12f, 0.92f};
constexpr Color kButton{0.06f, 0.07f, 0.12f, 0.78f};
// A demo's mark looks as the autopilot's demo run marks itself.
constexpr Color kDemoBadge{0.105f, 0.133f, 0.22f, 0.6f};
constexpr Color kDemoWords{0.949f, 0.702f, 0.239f, 1};

// The words of a badge or a button, filling it but for a margin that keeps them off its edges.
Text& Label(Runtime& rt, Transform* parent, const std::string& words, int size) {
  return StretchedLabel(rt, parent, words, {0.08f, 0.1f}, {0.92f, 0.9f}, size, screen::kPale);
}

const char* const kButtonWords[] = {"SLOWER", "PAUSE", "FASTER", "LEAVE"};
}  // namespace

void WatchControls::Build(Runtime& rt, bool demo, float zoom) {
  demo_ = demo;
  GameObject& root = rt.CreateObject("Replay controls");
  rt.DontDestroyOnLoad(root);
  root_ = &root;
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 200;
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 0.5f;
  // Laid out in the safe area; a portrait phone gets wider buttons.
  const Screen& s = rt.screen();
  const float w = std::max(1, s.width), h = std::max(1, s.height);
  GameObject& safe = StretchedPanel(rt, "Safe area", &root.transform(), {0, 0}, {1, 1});
  FitToSafeArea(*safe.GetComponent<RectTransform>(), s);
  // The run's own clock takes the top middle, its banners the top below it and the middle of
  // the lower half, its pads the bottom corners; its pause button and steering hint are not
  // shown to a viewer. So the buttons go at the bottom between the pads, and the mark top left,
  // or on a portrait screen (whose banners reach across) just above the buttons. Zoomed, the rows
  // and the words grow, but never over the pads or the banners.
  const bool portrait = h > w;
  const float z = std::clamp(zoom, 1.0f, kMostZoom), gap = 0.012f;
  const float rowHeight = portrait ? 0.044f : std::min(0.085f * z, 0.19f);
  const float buttonWidth = std::min((portrait ? 0.19f : 0.12f) * z, (0.8f - 3 * gap) / 4);
  const float bottom = portrait ? 0.015f : 0.03f, left = 0.5f - (4 * buttonWidth + 3 * gap) / 2;
  // A demo's short mark keeps the top left, where the autopilot's demo run has its own.
  const bool markBelow = portrait && !demo;
  const Vec2 markMin = markBelow ? Vec2{left, bottom + rowHeight + gap} : Vec2{0.02f, 0.98f - rowHeight};
  const Vec2 markMax = markBelow ? Vec2{1 - left, bottom + 2 * rowHeight + gap} : Vec2{std::min(0.02f + 0.28f * z, portrait ? 0.3f : 0.4f), 0.98f};
  GameObject& badge = StretchedPanel(rt, "Mark", &safe.transform(), markMin, markMax);
  badge.AddComponent<Image>().color = demo ? kDemoBadge : kBadge;
  mark_ = &Label(rt, &badge.transform(), demo ? "DEMO" : "REPLAY", static_cast<int>((demo ? 56 : 44) * z));
  if (demo) {
    mark_->color = kDemoWords;
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const float x = left + static_cast<float>(i) * (buttonWidth + gap);
    GameObject& b = StretchedPanel(rt, kButtonWords[i], &safe.transform(), {x, bottom}, {x + buttonWidth, bottom + rowHeight});
    b.AddComponent<Image>().color = kButton;
    Text& words = Label(rt, &b.transform(), kButtonWords[i], static_cast<int>(36 * z));
    if (i == 1) pause_ = &words;
    buttons_[i] = b.GetComponent<RectTransform>();
  }
}

void WatchControls::Show(float runClock, float speed, bool paused, bool ended) {
  if (demo_) return;  // the run's own clock tells the time
  char text[96];
  const char* state = ended ? "  END" : paused ? "  PAUSED" : "";
  if (std::fabs(speed - 1) < 1e-3f)
    std::snprintf(text, sizeof text, "REPLAY  %.2f s%s", runClock, state);
  else
    std::snprintf(text, sizeof text, "REPLAY  %.2f s  x%g%s", runClock, speed, state);
  if (Text* m = mark_.get()) m->text = text;
  if (Text* p = pause_.get()) p->text = paused ? "PLAY" : "PAUSE";
}

WatchControls::Button WatchControls::ButtonAt(Vec2 p) const {
  for (int i = 0; i < 4; ++i) {
    const RectTransform* b = buttons_[i].get();
    if (!b) continue;
    const PixelRect r = b->ScreenRect();
    if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height) return static_cast<Button>(i + 1);
  }
  return Button::None;
}

const std::string& WatchControls::markText() const {
  static const std::string none;
  return mark_ ? mark_->text : none;
}

}  // namespace host
