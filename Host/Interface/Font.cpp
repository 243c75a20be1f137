#include "Host/Interface/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Host/Core/Assets.h"

namespace host {

std::string Font::PathOf(const std::string& name) { return "/usr/share/fonts/truetype/dejavu/" + name + ".ttf"; }

Font::~Font() {
  // The faces belong to SDL_ttf, which may already be shut down at process exit.
  if (TTF_WasInit())
    for (auto& [size, face] : sizes_) TTF_CloseFont(face);
}

TTF_Font* Font::At(int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 2, 1024);
  if (const auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* face = TTF_OpenFont(path_.c_str(), pixelSize);
  // A failed open is not stored, so the next call for that size tries again.
  if (face) sizes_[pixelSize] = face;
  return face;
}

const Font* Font::Find(const std::string& name, std::string& error) {
  static std::map<std::string, std::unique_ptr<Font>> fonts;
  if (const auto it = fonts.find(name); it != fonts.end()) return it->second.get();
  const std::string path = PathOf(name);
  // A slash would let the name lead outside the font directory.
  if (name.empty() || name.find('/') != std::string::npos || !std::filesystem::is_regular_file(path)) {
    error = "there is no font \"" + name + "\" (looked for " + path + "; install fonts-dejavu-core)";
    return nullptr;
  }
  auto font = std::make_unique<Font>(name, path);
  // Opening one size proves that the file is a font before it is kept; the face stays in the
  // font's table.
  if (!font->At(16)) {
    error = path + ": not a readable font (" + TTF_GetError() + ")";
    return nullptr;
  }
  return (fonts[name] = std::move(font)).get();
}

void Font::InstallFinder(Runtime& runtime) { AssetLibrary<Font>::SetFinder(runtime, &Font::Find); }

}  // namespace host
