#pragma once
// Every sprite of Content/Sprites/ packed into one image at start-up, so that a frame's sprites
// draw from one texture. Each sprite gets a one-pixel border copied from its own edge, so that
// neighbours never bleed into each other however the sprite is placed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/Video/Sprite.h"
#include "Host/Video/Texture.h"

namespace host {

class SpriteAtlas {
 public:
  /// Packs every *.xpm below `spritesDir` (a missing folder gives an atlas with only the white
  /// sprite); throws ContentError naming the file at fault.
  explicit SpriteAtlas(const std::string& spritesDir);
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  /// The atlas of a content folder, built on first use and kept for the process. Throws ContentError.
  static const SpriteAtlas& ForContent(const std::string& contentDir);
  /// Starts building the atlas of a content folder on a thread of its own, so that it is ready,
  /// or nearly, when ForContent first asks (a window opens meanwhile); its faults come then.
  /// Without threads it does nothing, and ForContent builds it.
  static void BuildAhead(const std::string& contentDir);
  /// Waits for the builds started ahead to end (a program leaving early must not exit under them).
  static void AwaitAhead();

  /// The sprite of that name, or null.
  const Sprite* FindSprite(const std::string& name) const;
  /// The texture (a whole image file) of that name, or null.
  const Texture* FindTexture(const std::string& name) const;
  /// A small white square for shapes drawn without a picture (trails, plain particles).
  const Sprite& white() const { return *white_; }
  /// Number of sprites, the white one included.
  size_t spriteCount() const { return sprites_.size(); }

  /// Atlas size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  /// Writes rows [firstRow, firstRow + rows) of the atlas image into `out` (width() pixels a row,
  /// RGBA with red in the low byte, rows from the top; nothing where no sprite lies).
  void CopyRows(int firstRow, int rows, uint32_t* out) const;

 private:
  // Where a sprite's pixels lie in the atlas image (its border around them).
  struct Placed {
    Sprite* sprite;
    int x, y;
  };
  void Pack();

  std::vector<std::unique_ptr<Texture>> textures_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, const Sprite*> spriteByName_;
  std::map<std::string, const Texture*> textureByName_;
  std::unique_ptr<Texture> whiteTexture_;
  const Sprite* white_ = nullptr;
  int width_ = 0, height_ = 0;
  // The atlas image is not kept: it is composed from the decoded images a few rows at a time
  // when a renderer takes it, so it never stands whole in memory beside them.
  std::vector<Placed> placed_;
};

}  // namespace host
