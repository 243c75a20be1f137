/*
 * Computes an object's rectangle from its parent's. Place does one step, and ScreenRect repeats it
 * recursively from the canvas down.
 */
#include "Host/Interface/RectTransform.h"

#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"
#include "Host/Interface/Canvas.h"

namespace host {

void RectTransform::Fields(FieldVisitor& f) {
  f("anchorMin", anchorMin);
  f("anchorMax", anchorMax);
  f("anchoredPosition", anchoredPosition);
  f("sizeDelta", sizeDelta);
  f("pivot", pivot);
}

// Offsets and sizeDelta are scaled, while the anchors' span is already in pixels. With both x
// anchors at 0.5 in a parent 800 wide at x 0, a sizeDelta of 100, scale 2 and pivot 0.5, w is 200,
// refX 400 and the left edge 300.
PixelRect RectTransform::Place(const PixelRect& parent, float scale) const {
  const float ax0 = parent.x + anchorMin.x * parent.width, ay0 = parent.y + anchorMin.y * parent.height;
  const float ax1 = parent.x + anchorMax.x * parent.width, ay1 = parent.y + anchorMax.y * parent.height;
  const float w = (ax1 - ax0) + sizeDelta.x * scale, h = (ay1 - ay0) + sizeDelta.y * scale;
  const float refX = ax0 + (ax1 - ax0) * pivot.x, refY = ay0 + (ay1 - ay0) * pivot.y;
  return {refX + anchoredPosition.x * scale - pivot.x * w, refY + anchoredPosition.y * scale - pivot.y * h, w, h};
}

PixelRect RectTransform::ScreenRect() const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return {};
  // The canvas's own object ends the recursion: its rectangle comes from the canvas, not from its
  // anchors.
  if (&canvas->gameObject() == &gameObject()) return canvas->pixelRect();
  const Transform* parent = transform().parent();
  const RectTransform* up = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  const PixelRect outer = up ? up->ScreenRect() : canvas->pixelRect();
  return Place(outer, canvas->scaleFactor());
}

}  // namespace host
