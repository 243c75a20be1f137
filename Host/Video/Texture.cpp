/*
 * Reads pixels from either storage form, palette indices or direct colours, and hands them out
 * packed or as float colours. Storage runs from the top row, while GetPixel and GetPixels count
 * rows from the bottom.
 */
#include "Host/Video/Texture.h"

#include <algorithm>

namespace host {

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Flips the row: in an image 4 high, y 0 is stored row 3.
  const auto row = static_cast<size_t>(height - 1 - y), column = static_cast<size_t>(x);
  const uint32_t p = Rgba(row * static_cast<size_t>(width) + column);
  auto channel = [p](int shift) { return static_cast<float>((p >> shift) & 0xFF) / 255.0f; };
  return {channel(0), channel(8), channel(16), channel(24)};
}

// The range is not checked; pixels i to i + count - 1 must exist.
void Texture::CopyRgba(size_t i, int count, uint32_t* out) const {
  if (palette.empty()) {
    std::copy_n(&pixels[i], count, out);
    return;
  }
  const uint8_t* from = &indices[i];
  for (int k = 0; k < count; ++k) out[k] = palette[from[k]];
}

// The result has the full block size even where the block leaves the image; a zero or negative
// side gives an empty list.
std::vector<Color> Texture::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(blockWidth > 0 && blockHeight > 0 ? blockWidth * blockHeight : 0));
  for (int r = 0; r < blockHeight; ++r)
    for (int c = 0; c < blockWidth; ++c) out.push_back(GetPixel(x + c, y + r));
  return out;
}

}  // namespace host
