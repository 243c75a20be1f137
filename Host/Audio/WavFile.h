#pragma once

#include <filesystem>

#include "Host/Audio/AudioClip.h"

namespace host {

/// Writing clips as WAV files, so anyone can listen to them.
class WavFile {
 public:
  /// Writes the finished `clip` as 16-bit stereo PCM at 48 kHz; throws std::runtime_error naming
  /// the file when it cannot be written.
  static void Write(const AudioClip& clip, const std::filesystem::path& path);
};

}  // namespace host
