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
  /// The most colours an image keeps as a palette, each pixel a byte naming one of them: a
  /// quarter of the room four bytes of colour take (pixel art uses a few dozen colours).
  static constexpr size_t kMaxPaletteColours = 256;

  int width = 0, height = 0;      ///< in pixels
  std::vector<uint32_t> palette;  ///< the colours, RGBA, 8 bits each (red in the low byte); empty for many colours
  std::vector<uint8_t> indices;   ///< with a palette: each pixel's place in it, rows from the top
  std::vector<uint32_t> pixels;   ///< without one: each pixel's colour, rows from the top
  const Sprite* whole = nullptr;  ///< the sprite covering the whole image, for drawing it

  /// The colour (RGBA) of pixel i, counted row by row from the top-left.
  uint32_t Rgba(size_t i) const { return palette.empty() ? pixels[i] : palette[indices[i]]; }
  /// Writes the colours of `count` pixels from pixel i on, counted as Rgba counts them.
  void CopyRgba(size_t i, int count, uint32_t* out) const;
  /// The pixel at column x, row y counted from the bottom; transparent black outside.
  Color GetPixel(int x, int y) const;
  /// A block of pixels, row by row from its bottom row; pixels outside are transparent black.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
};

}  // namespace host
