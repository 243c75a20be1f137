#pragma once
// Reads the XPM images of the content. The game reads them itself rather than through
// SDL_image, whose XPM reader crashes on a file with fewer rows than it declares: a bad sprite
// file must give a message naming the line at fault, never a crash.

#include <memory>
#include <string>

#include "Host/Video/Texture.h"

namespace host {

/// Reads an XPM 3 file into RGBA pixels; throws ContentError "FILE:LINE: what is wrong".
std::unique_ptr<Texture> ReadXpm(const std::string& path);
/// Reads XPM text; `file` names it in messages.
std::unique_ptr<Texture> ParseXpm(const std::string& text, const std::string& file);

}  // namespace host
