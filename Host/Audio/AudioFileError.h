#pragma once

#include <string>

#include "Host/Core/ContentError.h"

namespace host {

/// A song or sound file that cannot be used; what() reads "FILE:LINE: what is wrong".
class AudioFileError : public ContentError {
 public:
  /// An error at `line` of `file` (line 0 for the file as a whole).
  AudioFileError(const std::string& file, int line, const std::string& what)
      : ContentError(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what) {}
};

}  // namespace host
