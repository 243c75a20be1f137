#pragma once
// Reading a content file as JSON. Whatever is wrong with the file (missing, a folder, not JSON,
// a number beyond what a double holds) comes back as one ContentError naming the file, never as
// the JSON library's own exception.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace host {

/// The JSON in the file at `path`; throws ContentError "PATH: what is wrong".
nlohmann::json ReadContentFile(const std::string& path);
/// The JSON in `text`, read from the file `file` (named in the error).
nlohmann::json ParseContent(std::string_view text, const std::string& file);

}  // namespace host
