#pragma once
// The base of what a canvas draws (images, texts): a colour and a place in a rectangle.

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"
#include "Host/Core/Screen.h"
#include "Host/Video/DrawContext.h"

namespace host {

class Graphic : public Component {
 public:
  void Fields(FieldVisitor& f) override;

  Color color{};  ///< tint

  /// Writes its drawing into `rect` (screen pixels from the bottom-left) at the canvas scale.
  virtual void Draw(const PixelRect& rect, float scale, int screenHeight, DrawContext& out) = 0;
};

}  // namespace host
