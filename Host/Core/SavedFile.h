#pragma once
// One file of the player's saved data. Only a missing file is a first launch: a file that is
// there but cannot be read is never overwritten in that session, and a damaged one is kept
// aside under a new name before the defaults replace it, so neither a fault of the disk nor of
// the file loses the player's progress.

#include <cstddef>
#include <functional>
#include <string>

namespace host {

class DataFolder;
class Log;

/// How a saved file is set up.
struct SavedFileDef {
  std::string path;          ///< the file
  std::string what;          ///< what it holds, for warnings ("the saved progress")
  DataFolder* folder = nullptr; ///< the data folder it lies in, which reads, writes and retries it; none: a file on its own
  size_t maxBytes = 1 << 24; ///< reading stops past this size; the rest counts as damage
};

class SavedFile {
 public:
  /// Damaged copies kept of one file; a new damage beyond them removes the oldest.
  static constexpr size_t kKeptDamagedCopies = 5;

  /// What reading found.
  enum class Found { Missing, Contents, Unreadable };

  SavedFile(SavedFileDef def, Log& log);

  /// Reads the file into `contents`. Unreadable warns and keeps the file from being written.
  /// Contents longer than the limit are cut there and `truncated` is set.
  Found Read(std::string& contents, bool& truncated);
  /// The file read was damaged (`why`): links or copies it to PATH.damaged-DATE and warns with
  /// that name, unless a copy of this very damage is kept already (a file left as it was since an
  /// earlier start), which the warning names instead. When no copy can be made, says so and keeps
  /// the file from being written.
  void KeepDamaged(const std::string& contents, const std::string& why);
  /// Replaces the file atomically; false when saving is off, or (with a warning) when it failed,
  /// in which case its data folder, when it has one, keeps the write to try again.
  bool Write(const std::string& data, const std::function<void()>& beforeReplace = {});
  /// True while writes go to the file.
  bool saves() const { return saves_; }
  /// The file.
  const std::string& path() const { return def_.path; }

 private:
  std::string KeptCopyOf(const std::string& contents) const;
  void RemoveOldestCopies(const std::string& newest) const;

  SavedFileDef def_;
  Log& log_;
  bool saves_;
};

}  // namespace host
