#pragma once
// The player's own pad mappings (gamecontrollerdb.txt, SDL's format): one pad a line,
// "GUID,NAME,CONTROL:INPUT,...,platform:PLATFORM,". SDL takes the lines one by one; picking the
// lines is ours, so the file is read with a cap like every other outside file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The most a mappings file may hold: SDL's own database of every known pad is about 0.5 MB.
inline constexpr size_t kPadMappingsMostBytes = size_t{8} << 20;

/// The mapping lines of `text` meant for `platform` (as SDL names it, "Linux"), in file order:
/// the lines whose "platform:" field names it, ignoring case, as SDL reads such files. Comments
/// (#), blank lines and lines for other platforms or without one are left out.
std::vector<std::string> PadMappingLines(std::string_view text, std::string_view platform);

}  // namespace host
