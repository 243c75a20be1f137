#include "Host/Input/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Host/Core/Runtime.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"

namespace host {

namespace {
constexpr Color kLight{1.0f, 1.0f, 1.0f, 1};  // white: apart from the yellow of the menu's own marks
constexpr Color kDark{0.06f, 0.07f, 0.13f, 0.9f};
constexpr const char* kSides[] = {"Bottom", "Top", "Left", "Right"};

// The four sides of a frame of `width` just outside `r`.
void Sides(const PixelRect& r, float width, PixelRect out[4]) {
  out[0] = {r.x - width, r.y - width, r.width + 2 * width, width};
  out[1] = {r.x - width, r.y + r.height, r.width + 2 * width, width};
  out[2] = {r.x - width, r.y, width, r.height};
  out[3] = {r.x + r.width, r.y, width, r.height};
}
}  // namespace

void FocusRing::Build() {
  GameObject& root = runtime_.CreateObject("Focus Ring");
  runtime_.DontDestroyOnLoad(root);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 1000;  // over the game service's screens
  for (const char* layer : {"Dark", "Light"})
    for (const char* side : kSides) {
      GameObject& bar = runtime_.CreateObject(std::string(layer) + " " + side, &root.transform());
      RectTransform& r = bar.AddComponent<RectTransform>();
      r.anchorMin = r.anchorMax = r.pivot = {0, 0};
      bar.AddComponent<Image>().color = layer[0] == 'D' ? kDark : kLight;
    }
  root_ = &root;
}

void FocusRing::Show(const PixelRect& around) {
  if (!root_) Build();
  root_->SetActive(true);
  const Screen& s = runtime_.screen();
  // 10 px on a 1080 px screen, never under 3: thicker than any control's own border; the dark
  // edge keeps it apart from every ground, grass, rails or the dark panels.
  const float light = std::max(3.0f, std::round(static_cast<float>(std::min(s.width, s.height)) / 108));
  const float dark = std::max(2.0f, std::round(light * 0.35f));
  const float gap = std::round(light * 0.6f);
  const PixelRect inner{around.x - gap, around.y - gap, around.width + 2 * gap, around.height + 2 * gap};
  // The dark band runs from `dark` inside the light one to `dark` beyond it.
  const PixelRect edge{inner.x + dark, inner.y + dark, inner.width - 2 * dark, inner.height - 2 * dark};
  PixelRect lightSides[4], darkSides[4];
  Sides(inner, light, lightSides);
  Sides(edge, light + 2 * dark, darkSides);
  const auto& bars = root_->transform().children();
  for (size_t i = 0; i < bars.size() && i < 8; ++i) {
    const PixelRect& p = i < 4 ? darkSides[i] : lightSides[i - 4];
    RectTransform* r = bars[i]->gameObject().GetComponent<RectTransform>();
    r->anchoredPosition = {p.x, p.y};
    r->sizeDelta = {p.width, p.height};
  }
  const float out = light + dark;
  shown_ = {inner.x - out, inner.y - out, inner.width + 2 * out, inner.height + 2 * out};
}

void FocusRing::Hide() {
  if (root_) root_->SetActive(false);
  shown_ = {};
}

}  // namespace host
