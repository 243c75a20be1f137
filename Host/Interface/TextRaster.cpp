#include "Host/Interface/TextRaster.h"

#include <SDL_ttf.h>

#include "Host/Interface/Font.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/TextCache.h"

namespace host {

int RasteriseText(TextCache& cache, const Font& font, int pixelSize, const std::string& text, int wrapWidth, int align,
                  int& width, int& height) {
  width = height = 0;
  if (text.empty()) return kNoTexture;
  std::string key = font.name() + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(wrapWidth) + '\x1f' +
                    std::to_string(align) + '\x1f' + text;
  if (const int id = cache.Find(key, width, height); id != kNoTexture) return id;
  TTF_Font* face = font.At(pixelSize);
  if (!face) return kNoTexture;
  TTF_SetFontWrappedAlign(face, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                   : TTF_WRAPPED_ALIGN_LEFT);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), white, wrapWidth > 0 ? static_cast<Uint32>(wrapWidth) : 0);
  if (!s) return kNoTexture;
  return cache.Keep(std::move(key), s, width, height);
}

}  // namespace host
