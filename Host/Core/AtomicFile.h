#pragma once
// Replacing a file so that a crash leaves either the old or the new contents, never half.

#include <functional>
#include <string>

namespace host {

/// Writes `data` to `path` through a synced temporary file renamed over the old one. The
/// temporary file gets a fresh name beside `path` and is created exclusively, so two writers
/// never share one and a link planted in the folder is never followed. Returns false with the
/// reason in `error`. `beforeReplace`, when set, runs between the sync and the rename (tests use
/// it to stand for a crash, or for a second writer, at that moment).
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error,
                         const std::function<void()>& beforeReplace = {});

/// Writes `data` to a new file at `path`; fails (false, reason in `error`) when anything is
/// there already, a link included.
bool WriteNewFile(const std::string& path, const std::string& data, std::string& error);

/// True when `name` (a file name, without its folder) has the form WriteFileAtomically gives its
/// temporary files: a name, ".tmp-" and six letters or digits.
bool IsTemporaryFileName(const std::string& name);

}  // namespace host
