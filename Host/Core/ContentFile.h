#pragma once
// Reading a content file as JSON. Whatever is wrong with the file (missing, a folder, not JSON,
// a number beyond what a double holds) comes back as one ContentError naming the file, never as
// the JSON library's own exception.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace host {

/// The most a content file may hold: the largest shipped one holds 0.17 MB.
inline constexpr size_t kContentFileMostBytes = size_t{16} << 20;

/// The JSON in the file at `path` (at most kContentFileMostBytes); throws ContentError "PATH:
/// what is wrong".
nlohmann::json ReadContentFile(const std::string& path);
/// The JSON in `text`, read from the file `file` (named in the error).
nlohmann::json ParseContent(std::string_view text, const std::string& file);

}  // namespace host
