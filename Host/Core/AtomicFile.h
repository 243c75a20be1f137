#pragma once
// Replacing a file so that a crash leaves either the old or the new contents, never half.

#include <functional>
#include <string>

namespace host {

/// Writes `data` to `path` through a synced temporary file renamed over the old one. Returns
/// false with the reason in `error`. `beforeReplace`, when set, runs between the sync and the
/// rename (tests use it to stand for a crash at that moment).
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error,
                         const std::function<void()>& beforeReplace = {});

}  // namespace host
