#pragma once
// A text in its rectangle, rasterised at the size it is shown.

#include <string>

#include "Host/Core/Assets.h"
#include "Host/Interface/Font.h"
#include "Host/Interface/Graphic.h"

namespace host {

/// Where text sits in its rectangle (upper, middle, lower rows; left, centre, right columns).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
  BOGIE_COMPONENT(Text)
 public:
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Draw(const PixelRect& rect, float scale, int screenHeight, DrawContext& out) override;

  std::string text;                          ///< the words; lines break at '\n' and at the rectangle's width
  Asset<Font> font;                          ///< unset: DejaVuSans
  int fontSize = 14;                         ///< line height in layout units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;                          ///< breaks lines at the rectangle's width
};

/// Places a w × h block in a rectangle (screen pixels from the bottom-left) by an anchor, and
/// returns its top-left corner in output pixels from the top-left, on whole pixels.
SDL_FPoint AnchorBlock(const PixelRect& rect, float w, float h, TextAnchor anchor, int screenHeight);

}  // namespace host
