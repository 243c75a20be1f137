#pragma once
// Rasterised texts, kept while they are drawn: a text is rendered once per font, pixel size and
// wording and becomes a texture on first drawing; texts not drawn for a while are dropped.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

class Font;

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture number of a rendered text (white, coloured by the vertices) and its size in
  /// pixels; kNoTexture when there is nothing to draw. `wrapWidth` > 0 breaks lines at that width;
  /// `align` 0 left, 1 centre, 2 right.
  int Get(const Font& font, int pixelSize, const std::string& text, int wrapWidth, int align, int& width, int& height);
  /// The SDL texture of a text number on `renderer`, made on first use.
  SDL_Texture* TextureOf(int id, SDL_Renderer* renderer);
  /// Ends a frame: texts unused for several frames are dropped.
  void EndFrame();
  /// Drops every texture (the renderer they belong to goes away); the surfaces stay.
  void DropTextures();

 private:
  struct Entry {
    std::string key;
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  void Free(Entry& e);

  std::vector<Entry> entries_;  // slot i is texture number i + 1
  std::vector<int> freeSlots_;
  std::unordered_map<std::string, int> byKey_;
  uint64_t frame_ = 0;
};

}  // namespace host
