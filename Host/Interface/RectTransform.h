#pragma once
// The rectangle of an interface object, placed by anchors in its parent's rectangle (the
// canvas's for the top object) and by offsets in layout units.

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"
#include "Host/Core/Screen.h"

namespace host {

class RectTransform : public Component {
  BOGIE_COMPONENT(RectTransform)
 public:
  void Fields(FieldVisitor& f) override;

  Vec2 anchorMin{0.5f, 0.5f};    ///< lower-left anchor, fractions of the parent's rectangle
  Vec2 anchorMax{0.5f, 0.5f};    ///< upper-right anchor
  Vec2 anchoredPosition{0, 0};   ///< offset of the pivot from the anchors' reference point
  Vec2 sizeDelta{100, 100};      ///< size beyond the anchors' span
  Vec2 pivot{0.5f, 0.5f};        ///< the rectangle's own reference point, fractions of its size

  /// The rectangle given the parent's rectangle (screen pixels) and the canvas scale.
  PixelRect Place(const PixelRect& parent, float scale) const;
  /// The rectangle in pixels from the bottom-left of the screen, through its parents to the canvas.
  PixelRect ScreenRect() const;
};

}  // namespace host
