#pragma once
// A TrueType font by name, from the DejaVu fonts of the system (fonts-dejavu-core), opened at
// each pixel size text asks for, so text is rasterised at the size it is shown and stays crisp.

#include <map>
#include <string>

// SDL_ttf's face, named here so that text components do not bring SDL's headers along.
typedef struct _TTF_Font TTF_Font;

namespace host {

class Runtime;

class Font {
 public:
  /// Where fonts are looked up: /usr/share/fonts/truetype/dejavu/NAME.ttf.
  static std::string PathOf(const std::string& name);
  /// The font of that name, opened and checked on first use; null with the reason in `error`.
  static const Font* Find(const std::string& name, std::string& error);
  /// Makes fonts nameable in `runtime`'s content (Asset<Font> fields).
  static void InstallFinder(Runtime& runtime);

  explicit Font(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The font's name.
  const std::string& name() const { return name_; }
  /// The font file.
  const std::string& path() const { return path_; }
  /// The face at a pixel height (clamped to 2..1024), or null when the file cannot be read.
  TTF_Font* At(int pixelSize) const;

 private:
  std::string name_, path_;
  mutable std::map<int, TTF_Font*> sizes_;
};

}  // namespace host
