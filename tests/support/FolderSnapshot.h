#pragma once
// What a folder holds, to tell whether anything in it was written, replaced or removed: every
// entry of it and its subfolders (links not followed) with its kind, size, time and bytes.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>

/// One entry of a folder as it stands.
struct FolderEntry {
  std::filesystem::file_type type = std::filesystem::file_type::none;
  uintmax_t size = 0;                          ///< a file's size (0 for anything else)
  std::filesystem::file_time_type written{};  ///< when it was last written
  std::string bytes;                           ///< a file's contents

  bool operator==(const FolderEntry&) const = default;
};

/// Every entry of `dir` by its path inside `dir`.
inline std::map<std::string, FolderEntry> SnapshotOf(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::map<std::string, FolderEntry> entries;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code unknown;  // an entry gone meanwhile reads as nothing
    FolderEntry e;
    e.type = it->symlink_status(unknown).type();
    e.written = fs::last_write_time(it->path(), unknown);
    if (e.type == fs::file_type::regular) {
      e.size = it->file_size(unknown);
      std::ifstream in(it->path(), std::ios::binary);
      e.bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    entries[fs::relative(it->path(), dir).string()] = std::move(e);
  }
  return entries;
}

/// The paths whose entries `before` and `after` differ on: written, replaced, made or removed.
inline std::set<std::string> ChangedBetween(const std::map<std::string, FolderEntry>& before,
                                            const std::map<std::string, FolderEntry>& after) {
  std::set<std::string> changed;
  for (const auto& [path, entry] : before)
    if (const auto it = after.find(path); it == after.end() || !(it->second == entry)) changed.insert(path);
  for (const auto& [path, entry] : after)
    if (!before.count(path)) changed.insert(path);
  return changed;
}
