#include "Host/Interface/Text.h"

#include <cmath>

#include "Host/Core/Fields.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/TextCache.h"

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
  if (!font) font = AssetLibrary<Font>::Get("DejaVuSans");
}

SDL_FPoint AnchorBlock(const PixelRect& rect, float w, float h, TextAnchor anchor, int screenHeight) {
  const int a = static_cast<int>(anchor);
  const int column = a % 3, row = a / 3;
  const float x = rect.x + (rect.width - w) * 0.5f * static_cast<float>(column);
  const float yBottom = rect.y + (rect.height - h) * 0.5f * static_cast<float>(2 - row);
  return {std::round(x), std::round(static_cast<float>(screenHeight) - (yBottom + h))};
}

void Text::Draw(const PixelRect& rect, float scale, int screenHeight, DrawContext& out) {
  if (!font || text.empty()) return;
  const int px = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
  int w = 0, h = 0;
  const int id = out.text.Get(*font, px, text, wrap ? static_cast<int>(rect.width) : 0,
                              static_cast<int>(alignment) % 3, w, h);
  if (id == kNoTexture) return;
  const SDL_FPoint tl = AnchorBlock(rect, static_cast<float>(w), static_cast<float>(h), alignment, screenHeight);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  SDL_Vertex* v = out.list.AddQuad(id);
  const SDL_Color c = ToSdlColor(color);
  v[0] = {{tl.x, tl.y}, c, {0, 0}};
  v[1] = {{tl.x + fw, tl.y}, c, {1, 0}};
  v[2] = {{tl.x + fw, tl.y + fh}, c, {1, 1}};
  v[3] = {{tl.x, tl.y + fh}, c, {0, 1}};
}

}  // namespace host
