#pragma once
// An image of the content read as a rectangle of pixels (pattern textures, particle textures).

#include <cstdint>
#include <string>
#include <vector>

#include "Host/Core/Math.h"

namespace host {

struct Sprite;

struct Texture {
  std::string name;              ///< the file's name without folder and extension
  std::string file;              ///< where it was read from
  int width = 0, height = 0;     ///< in pixels
  std::vector<uint32_t> pixels;  ///< RGBA, 8 bits each (red in the low byte), rows from the top
  const Sprite* whole = nullptr; ///< the sprite covering the whole image, for drawing it

  /// The pixel at column x, row y counted from the bottom; transparent black outside.
  Color GetPixel(int x, int y) const;
  /// A block of pixels, row by row from its bottom row; pixels outside are transparent black.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
};

}  // namespace host
