#include "Host/Interface/ScreenParts.h"

#include "Host/Core/Runtime.h"
#include "Host/Interface/RectTransform.h"

namespace host {

GameObject& StretchedPanel(Runtime& rt, const std::string& name, Transform* parent, Vec2 min, Vec2 max) {
  GameObject& o = rt.CreateObject(name, parent);
  RectTransform& r = o.AddComponent<RectTransform>();
  r.anchorMin = min;
  r.anchorMax = max;
  // The default sizeDelta of 100 would make the panel larger than its anchors' span.
  r.sizeDelta = {0, 0};
  return o;
}

void FitToSafeArea(RectTransform& r, const Screen& s) {
  FitToSafeArea(r, s.safeArea, {static_cast<float>(s.width), static_cast<float>(s.height)});
}

void FitToSafeArea(RectTransform& r, const PixelRect& safeArea, Vec2 frame) {
  if (frame.x <= 0 || frame.y <= 0) return;
  r.anchorMin = {safeArea.x / frame.x, safeArea.y / frame.y};
  r.anchorMax = {(safeArea.x + safeArea.width) / frame.x, (safeArea.y + safeArea.height) / frame.y};
}

Text& StretchedLabel(Runtime& rt, Transform* parent, const std::string& text, Vec2 min, Vec2 max, int size, Color color,
                     TextAnchor align) {
  Text& t = StretchedPanel(rt, "Text", parent, min, max).AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  t.wrap = false;
  return t;
}

}  // namespace host
