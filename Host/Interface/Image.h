#pragma once
// A sprite stretched over its rectangle (or a plain coloured rectangle without one).

#include "Host/Core/Assets.h"
#include "Host/Interface/Graphic.h"
#include "Host/Video/Sprite.h"

namespace host {

class Image : public Graphic {
  BOGIE_COMPONENT(Image)
 public:
  void Fields(FieldVisitor& f) override;
  void Draw(const PixelRect& rect, float scale, int screenHeight, DrawContext& out) override;

  Asset<Sprite> sprite;        ///< the picture; unset: a plain rectangle
  bool preserveAspect = false; ///< keeps the sprite's proportions, centred in the rectangle
};

}  // namespace host
