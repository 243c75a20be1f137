#pragma once
// What a recorded run depends on besides its inputs: the build of the code and the content.

#include <cstdint>
#include <string>

namespace host {

/// The build of the game's code (the commit it was configured at).
const char* CodeVersion();
/// A hash of every file under `contentDir` (names and bytes), computed once per folder and process.
uint64_t ContentHash(const std::string& contentDir);

}  // namespace host
