#pragma once
// A text in its rectangle, rasterised at the size it is shown, smaller when it would overflow.

#include <string>

#include "Host/Core/Assets.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/Font.h"
#include "Host/Interface/Graphic.h"

namespace host {

/// Where text sits in its rectangle (upper, middle, lower rows; left, centre, right columns).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumValues<TextAnchor> {
  using E = TextAnchor;
  static constexpr std::pair<const char*, E> all[] = {
      {"UpperLeft", E::UpperLeft},   {"UpperCenter", E::UpperCenter},   {"UpperRight", E::UpperRight},
      {"MiddleLeft", E::MiddleLeft}, {"MiddleCenter", E::MiddleCenter}, {"MiddleRight", E::MiddleRight},
      {"LowerLeft", E::LowerLeft},   {"LowerCenter", E::LowerCenter},   {"LowerRight", E::LowerRight}};
};

class TextCache;

/// Shrinks a text to its box, so a layout made for a wide screen still reads on a narrow one:
/// the largest pixel size, at most the wanted one, at which the rasterised block fits. The answer
/// is kept until the words, the font, the wanted size or the box change.
class TextFit {
 public:
  /// The pixel size to draw at; a box side of 0 or less does not limit. Never below 2 pixels.
  int PixelSize(TextCache& cache, const Font& font, int wanted, const std::string& text, int wrapWidth, int align,
                float boxWidth, float boxHeight);

 private:
  const Font* font_ = nullptr;
  std::string text_;
  int wanted_ = 0, wrapWidth_ = 0, align_ = 0, fitted_ = 0;
  float boxWidth_ = 0, boxHeight_ = 0;
};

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

 private:
  TextFit fit_;
};

/// Places a w × h block in a rectangle (screen pixels from the bottom-left) by an anchor, and
/// returns its top-left corner in output pixels from the top-left, on whole pixels.
Vec2 AnchorBlock(const PixelRect& rect, float w, float h, TextAnchor anchor, int screenHeight);

}  // namespace host
