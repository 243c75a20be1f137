#pragma once
// Rasterised texts, kept while they are drawn: the interface rasterises a text once per font,
// pixel size and wording (Host/Interface/TextRaster), it is kept here under those and becomes a
// texture on first drawing; texts not drawn for a while are dropped.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture number of the text kept under `key` and its size in pixels, kept on as drawn in
  /// this frame; kNoTexture when none is.
  int Find(const std::string& key, int& width, int& height);
  /// Keeps `surface` (a rendered text, white, coloured by the vertices; owned from now on) under
  /// `key`, drawn in this frame: its texture number and its size in pixels.
  int Keep(std::string key, SDL_Surface* surface, int& width, int& height);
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
  /// Entry `id` as drawn in this frame: its number and size.
  int Use(int id, int& width, int& height);

  std::vector<Entry> entries_;  // slot i is texture number i + 1
  std::vector<int> freeSlots_;
  std::unordered_map<std::string, int> byKey_;
  uint64_t frame_ = 0;
};

}  // namespace host
