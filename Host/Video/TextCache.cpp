/*
 * Keeps rendered texts in numbered slots, found again by a key made of everything that shapes the
 * result. Get renders to a surface without needing a renderer, TextureOf uploads that surface when
 * the text is drawn, and EndFrame frees slots that have gone unused and offers them for reuse.
 */
#include "Host/Video/TextCache.h"

#include <SDL_ttf.h>

#include "Host/Interface/Font.h"
#include "Host/Video/DrawList.h"

namespace host {
namespace {
constexpr uint64_t kKeepFrames = 3;
}

TextCache::~TextCache() {
  for (Entry& e : entries_) Free(e);
}

void TextCache::Free(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.surface) SDL_FreeSurface(e.surface);
  // Clearing the pointers lets the destructor pass over a freed slot without releasing anything
  // twice.
  e = Entry{};
}

int TextCache::Get(const Font& font, int pixelSize, const std::string& text, int wrapWidth, int align, int& width,
                   int& height) {
  width = height = 0;
  if (text.empty()) return kNoTexture;
  // The separator keeps neighbouring numbers apart: without it, size 12 with width 3 and size 1
  // with width 23 would both read 123.
  std::string key = font.name() + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(wrapWidth) + '\x1f' +
                    std::to_string(align) + '\x1f' + text;
  int id;
  if (const auto it = byKey_.find(key); it != byKey_.end()) {
    id = it->second;
  } else {
    TTF_Font* face = font.At(pixelSize);
    if (!face) return kNoTexture;
    // Alignment is a setting of the face, not of the render call, so it is set before each render.
    TTF_SetFontWrappedAlign(face, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                     : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), white,
                                                    wrapWidth > 0 ? static_cast<Uint32>(wrapWidth) : 0);
    if (!s) return kNoTexture;
    // A reused slot brings its old number back, so a number is good only while its text is kept.
    if (!freeSlots_.empty()) {
      id = freeSlots_.back();
      freeSlots_.pop_back();
    } else {
      entries_.emplace_back();
      id = static_cast<int>(entries_.size());
    }
    Entry& e = entries_[static_cast<size_t>(id - 1)];
    e.key = key;
    e.surface = s;
    byKey_.emplace(std::move(key), id);
  }
  Entry& e = entries_[static_cast<size_t>(id - 1)];
  e.lastUsed = frame_;
  width = e.surface->w;
  height = e.surface->h;
  return id;
}

SDL_Texture* TextCache::TextureOf(int id, SDL_Renderer* renderer) {
  if (id < 1 || id > static_cast<int>(entries_.size())) return nullptr;
  Entry& e = entries_[static_cast<size_t>(id - 1)];
  // The surface is kept after the upload, so the texture can be made again after DropTextures.
  if (!e.texture && e.surface) {
    e.texture = SDL_CreateTextureFromSurface(renderer, e.surface);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  return e.texture;
}

void TextCache::EndFrame() {
  ++frame_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    // A text last used in frame 10 goes at the end of frame 13, when the counter has reached 14
    // and the difference is 4.
    if (e.surface && frame_ - e.lastUsed > kKeepFrames) {
      byKey_.erase(e.key);
      Free(e);
      freeSlots_.push_back(static_cast<int>(i + 1));
    }
  }
}

void TextCache::DropTextures() {
  for (Entry& e : entries_)
    if (e.texture) {
      SDL_DestroyTexture(e.texture);
      e.texture = nullptr;
    }
}

}  // namespace host
