#include "Host/Replay/WatchControls.h"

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

// The words of a badge or a button, filling it but for a margin.
Text& Label(Runtime& rt, Transform* parent, const std::string& words, int size) {
  return StretchedLabel(rt, parent, words, {0.04f, 0.08f}, {0.96f, 0.92f}, size, screen::kPale);
}

const char* const kButtonWords[] = {"SLOWER", "PAUSE", "FASTER", "LEAVE"};
}  // namespace

void WatchControls::Build(Runtime& rt, bool demo) {
  demo_ = demo;
  GameObject& root = rt.CreateObject("Replay controls");
  rt.DontDestroyOnLoad(root);
  root_ = &root;
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 200;
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 0.5f;
  // Laid out in the safe area; a portrait phone gets taller rows of wider buttons.
  const Screen& s = rt.screen();
  const float w = std::max(1, s.width), h = std::max(1, s.height);
  GameObject& safe = StretchedPanel(rt, "Safe area", &root.transform(), {s.safeArea.x / w, s.safeArea.y / h},
                           {(s.safeArea.x + s.safeArea.width) / w, (s.safeArea.y + s.safeArea.height) / h});
  // The run's own clock and pause button take the top middle and right, its pads the bottom
  // corners and its hints the bottom middle: the mark goes top left (on a portrait phone, under
  // the run's clock) and the buttons above the hints.
  const bool portrait = h > w;
  const float rowHeight = portrait ? 0.045f : 0.085f;
  const float markTop = portrait ? 0.87f : 0.98f, markRight = portrait ? 0.6f : 0.3f;
  GameObject& badge = StretchedPanel(rt, "Mark", &safe.transform(), {0.02f, markTop - rowHeight}, {markRight, markTop});
  badge.AddComponent<Image>().color = demo ? kDemoBadge : kBadge;
  mark_ = &Label(rt, &badge.transform(), demo ? "DEMO" : "REPLAY", demo ? 56 : 44);
  if (demo) {
    mark_->color = kDemoWords;
    return;
  }
  const float buttonWidth = portrait ? 0.19f : 0.12f, gap = 0.012f, bottom = portrait ? 0.09f : 0.21f;
  const float left = 0.5f - (4 * buttonWidth + 3 * gap) / 2;
  for (int i = 0; i < 4; ++i) {
    const float x = left + static_cast<float>(i) * (buttonWidth + gap);
    GameObject& b = StretchedPanel(rt, kButtonWords[i], &safe.transform(), {x, bottom}, {x + buttonWidth, bottom + rowHeight});
    b.AddComponent<Image>().color = kButton;
    Text& words = Label(rt, &b.transform(), kButtonWords[i], 36);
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
