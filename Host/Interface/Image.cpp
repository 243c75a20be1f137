/*
 * Draws an image as one quad of the atlas texture, turning its rectangle from bottom-left to
 * top-left pixel coordinates.
 */
#include "Host/Interface/Image.h"

#include "Host/Core/Fields.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/QuadVertices.h"
#include "Host/Video/SpriteAtlas.h"

namespace host {

void Image::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("sprite", sprite);
  f("preserveAspect", preserveAspect);
}

void Image::Draw(const PixelRect& rect, float, int screenHeight, DrawContext& out) {
  // The atlas's white sprite lets the tint alone give the colour of a plain rectangle.
  const Sprite& s = sprite ? *sprite : out.atlas.white();
  PixelRect r = rect;
  if (preserveAspect && sprite && s.height > 0 && r.height > 0) {
    const float want = static_cast<float>(s.width) / static_cast<float>(s.height);
    // A 200x100 sprite in a 100x100 rectangle wants 2 against 1, so the width stays, the height
    // becomes 50 and the bottom edge rises by 25.
    if (r.width / r.height > want) {
      const float w = r.height * want;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / want;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  const float top = static_cast<float>(screenHeight) - (r.y + r.height), bottom = static_cast<float>(screenHeight) - r.y;
  const SDL_FPoint corners[4] = {{r.x, top}, {r.x + r.width, top}, {r.x + r.width, bottom}, {r.x, bottom}};
  FillQuad(out.list.AddQuad(kAtlasTexture), corners, ToSdlColor(color), s, false, false);
}

}  // namespace host
