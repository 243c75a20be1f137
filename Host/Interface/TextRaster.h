#pragma once
// A text rasterised in a font, kept in the frame's text cache while it is drawn.

#include <string>

namespace host {

class Font;
class TextCache;

/// The texture number of `text` in `font` at `pixelSize` (white, coloured by the vertices) and
/// its size in pixels, rendered on its first drawing and kept in `cache`; kNoTexture when there
/// is nothing to draw. `wrapWidth` > 0 breaks lines at that width; `align` 0 left, 1 centre, 2 right.
int RasteriseText(TextCache& cache, const Font& font, int pixelSize, const std::string& text, int wrapWidth, int align,
                  int& width, int& height);

}  // namespace host
