#pragma once
// One image file of Content/Sprites/ with the sprites cut from it: NAME.xpm, and optionally
// NAME.json beside it for pivots and cuts (docs/sprites.md).

#include <memory>
#include <string>
#include <vector>

#include "Host/Video/Sprite.h"
#include "Host/Video/Texture.h"

namespace host {

struct SpriteSheet {
  std::unique_ptr<Texture> texture;
  std::vector<Sprite> sprites;  ///< cut from `texture`, not yet placed in an atlas

  /// Reads the image and its sheet description; throws ContentError naming the file and the fault.
  static SpriteSheet Load(const std::string& imagePath);
};

}  // namespace host
