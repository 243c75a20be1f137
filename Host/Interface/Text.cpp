#include "Host/Interface/Text.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/Fields.h"
#include "Host/Interface/TextRaster.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/QuadVertices.h"

namespace host {

void Text::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("text", text);
  f("font", font);
  f("fontSize", fontSize);
  f("alignment", alignment);
  f("wrap", wrap);
}

void Text::Awake() {
  if (!font) font = AssetLibrary<Font>::Get(runtime(), "DejaVuSans");
}

int TextFit::PixelSize(TextCache& cache, const Font& font, int wanted, const std::string& text, int wrapWidth,
                       int align, float boxWidth, float boxHeight) {
  if (&font == font_ && wanted == wanted_ && wrapWidth == wrapWidth_ && align == align_ && boxWidth == boxWidth_ &&
      boxHeight == boxHeight_ && text == text_)
    return fitted_;
  font_ = &font;
  text_ = text;
  wanted_ = wanted;
  wrapWidth_ = wrapWidth;
  align_ = align;
  boxWidth_ = boxWidth;
  boxHeight_ = boxHeight;
  constexpr int kSmallest = 2;
  int px = std::max(wanted, kSmallest);
  // Glyphs do not scale exactly with the size (hinting, whole pixels), so a first guess from the
  // overflow is checked and stepped down until the block fits.
  for (int tries = 0; tries < 16 && px > kSmallest; ++tries) {
    int w = 0, h = 0;
    if (RasteriseText(cache, font, px, text, wrapWidth, align, w, h) == kNoTexture) break;
    const float over = std::max(boxWidth > 0 ? static_cast<float>(w) / boxWidth : 0.0f,
                                boxHeight > 0 ? static_cast<float>(h) / boxHeight : 0.0f);
    if (over <= 1) break;
    px = std::max(kSmallest, std::min(px - 1, static_cast<int>(static_cast<float>(px) / over)));
  }
  fitted_ = px;
  return px;
}

Vec2 AnchorBlock(const PixelRect& rect, float w, float h, TextAnchor anchor, int screenHeight) {
  const int a = static_cast<int>(anchor);
  // MiddleRight is 5, giving column 2 and row 1: all the spare width goes to the left and half the
  // spare height below.
  const int column = a % 3, row = a / 3;
  const float x = rect.x + (rect.width - w) * 0.5f * static_cast<float>(column);
  // Rows count downwards but y grows upwards, hence 2 - row: the upper row is lifted by the whole
  // spare height.
  const float yBottom = rect.y + (rect.height - h) * 0.5f * static_cast<float>(2 - row);
  return {std::round(x), std::round(static_cast<float>(screenHeight) - (yBottom + h))};
}

void Text::Draw(const PixelRect& rect, float scale, int screenHeight, DrawContext& out) {
  if (!font || text.empty()) return;
  const int wrapWidth = wrap ? static_cast<int>(rect.width) : 0, align = static_cast<int>(alignment) % 3;
  const int px = fit_.PixelSize(out.text, *font, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)),
                                text, wrapWidth, align, rect.width, rect.height);
  int w = 0, h = 0;
  const int id = RasteriseText(out.text, *font, px, text, wrapWidth, align, w, h);
  if (id == kNoTexture) return;
  const Vec2 tl = AnchorBlock(rect, static_cast<float>(w), static_cast<float>(h), alignment, screenHeight);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  SDL_Vertex* v = out.list.AddQuad(id);
  const SDL_Color c = ToSdlColor(color);
  v[0] = {{tl.x, tl.y}, c, {0, 0}};
  v[1] = {{tl.x + fw, tl.y}, c, {1, 0}};
  v[2] = {{tl.x + fw, tl.y + fh}, c, {1, 1}};
  v[3] = {{tl.x, tl.y + fh}, c, {0, 1}};
}

}  // namespace host
