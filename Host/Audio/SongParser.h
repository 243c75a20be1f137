#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Host/Audio/SongDefinition.h"

namespace host {

/// Reads the game's song (.song) and sound (.sound) files, described in docs/audio-format.md.
/// Every fault throws AudioFileError naming the file, the line and what is wrong.
class SongParser {
 public:
  /// Parses `text`; `file` names it in messages and `name` becomes the song's name.
  static SongDefinition Parse(std::string_view text, const std::string& file, const std::string& name);
  /// Reads and parses the file at `path`, named after its stem.
  static SongDefinition Load(const std::filesystem::path& path);
};

}  // namespace host
