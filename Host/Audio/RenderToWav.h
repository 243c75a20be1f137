#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Host/Audio/AudioClip.h"

namespace host {

/// Synthesises the song or sound `name` of `audioFolder` and writes it to `wav` (16-bit stereo,
/// 48 kHz); returns the clip. Throws ContentError for a missing or bad file and
/// std::runtime_error when the WAV cannot be written. Serves `--render-audio` and the tool.
std::shared_ptr<const AudioClip> RenderToWav(const std::filesystem::path& audioFolder, const std::string& name,
                                             const std::filesystem::path& wav);

}  // namespace host
