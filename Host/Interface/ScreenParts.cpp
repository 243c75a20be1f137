/*
 * Builds panels and labels whose anchors alone set their size, so they follow their parent's
 * rectangle when it changes.
 */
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
  if (s.width <= 0 || s.height <= 0) return;
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // On a screen 1000 wide with a safe area from 50 and 900 wide, the anchors become 0.05 and 0.95.
  // Only the anchors change, so an exact fit needs zero sizeDelta and anchoredPosition.
  r.anchorMin = {s.safeArea.x / w, s.safeArea.y / h};
  r.anchorMax = {(s.safeArea.x + s.safeArea.width) / w, (s.safeArea.y + s.safeArea.height) / h};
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
