#include "Host/Video/TextCache.h"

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

int TextCache::Find(const std::string& key, int& width, int& height) {
  const auto it = byKey_.find(key);
  if (it == byKey_.end()) {
    width = height = 0;
    return kNoTexture;
  }
  return Use(it->second, width, height);
}

int TextCache::Keep(std::string key, SDL_Surface* surface, int& width, int& height) {
  int id;
  if (!freeSlots_.empty()) {
    id = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    entries_.emplace_back();
    id = static_cast<int>(entries_.size());
  }
  Entry& e = entries_[static_cast<size_t>(id - 1)];
  e.key = key;
  e.surface = surface;
  byKey_.emplace(std::move(key), id);
  return Use(id, width, height);
}

int TextCache::Use(int id, int& width, int& height) {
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
