#pragma once
// The folder of the player's data: the one place that names the files the game keeps there,
// holds the folder's lock and reads, writes and removes them. A game that does not hold the folder
// (another game saves there) reads it and changes nothing in it, whichever part of the game asks:
// the store with the records, unlocks, preferences and bindings, the game service's data, the
// replays and the clean-up of saves cut short all go through here. Each file it writes is made to
// last through AtomicFile (platform::MakeDurable: synced here, in a browser handed to the page's
// storage), which nothing else in the game writes with.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Host/Core/CappedFile.h"
#include "Host/Core/DataFolderLock.h"
#include "Host/Core/SaveRetries.h"

namespace host {

class Log;

class DataFolder {
 public:
  // ---- the files the folder holds, every one of them
  // Beside each file a save under way (or one cut short) has a temporary file NAME.tmp-XXXXXX
  // (IsTemporaryFileName), and a file found damaged is kept aside as NAME.damaged-DATE (SavedFile).
  /// The store: the records, unlocks, the win, the preferences and the bindings.
  static constexpr const char* kStore = "progress.store";
  /// The lock the game that saves holds (DataFolderLock).
  static constexpr const char* kLock = "instance.lock";
  /// The local game service's achievement progress and best scores.
  static constexpr const char* kServiceData = "game-service.data";
  /// A folder of the replays of the best scores kept, one LEADERBOARD-SCORE.replay each.
  static constexpr const char* kReplays = "replays";
  /// The replay of the last run played.
  static constexpr const char* kLastRunReplay = "last-run.replay";
  /// The player's own pad mappings, in SDL's format; only ever read.
  static constexpr const char* kPadMappings = "gamecontrollerdb.txt";

  /// The folder at `path`, whose lock it takes at once. An empty `path` keeps the data in memory
  /// only: nothing is read or written.
  DataFolder(std::string path, Log& log);
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  /// The folder; empty when the data is kept in memory only.
  const std::string& path() const { return path_; }
  /// False when the folder is read but never written (another game holds it, or it cannot be locked).
  bool saves() const { return !lock_ || lock_->held(); }
  /// True when it does not save because another game holds the folder.
  bool heldElsewhere() const { return lock_ && lock_->heldElsewhere(); }
  /// Says in the log when this game does not save and, when it holds the folder, removes what
  /// saves cut short left there (RemoveLeftoverTemporaryFiles). Called once, after the saved files
  /// were read, so the log tells of them first.
  void Settle();
  /// The path of `name`, one of the files above; empty when the data is kept in memory only.
  std::string FileOf(const char* name) const;

  /// Why replays/ may not hold replays: it is a link, which may lead out of the data folder, or no
  /// folder at all. Empty when it is a folder of its own, not made yet, or the data is in memory.
  std::string ReplayFolderRefused() const;
  /// Where the replay of a leaderboard's entry is kept; empty in memory only or when replays/ is
  /// refused (ReplayFolderRefused), so no replay is kept, removed or played.
  std::string ReplayPath(const std::string& leaderboardId, int64_t score) const;
  /// ReplayFolderRefused of the data folder `folder`.
  static std::string ReplayFolderRefused(const std::string& folder);
  /// ReplayPath in the data folder `folder`.
  static std::string ReplayPath(const std::string& folder, const std::string& leaderboardId, int64_t score);

  /// Reads `file` of the folder, never more than `cap` bytes of it (ReadCapped).
  CappedRead Read(const std::string& file, size_t cap, PastCap past = PastCap::Refuse) const;
  /// Replaces `file` atomically with `data` (WriteFileAtomically), first making its folder when
  /// `makeFolder` is set; a write that fails is tried again after a later one succeeds (SaveRetries).
  /// False with the reason in `error` on failure, or when this game does not save (nothing written).
  bool Write(const std::string& file, const std::string& data, std::string& error,
             const std::function<void()>& beforeReplace = {}, bool makeFolder = false);
  /// Gives the existing `file` the new name `copy` as well (a link, or where the disk has none a
  /// new file of `contents`), never replacing what is there. False with errno set on failure (the
  /// reason in `error`, left as it was when the name is taken: EEXIST), or when this game does not save.
  bool KeepCopy(const std::string& file, const std::string& copy, const std::string& contents, std::string& error);
  /// Removes `file` and a failed write of it waiting to be tried again; false when nothing went,
  /// or when this game does not save.
  bool Remove(const std::string& file);
  /// The number of failed writes waiting to be tried again.
  size_t waitingWrites() const { return retries_.waiting(); }

 private:
  std::string path_;
  Log& log_;
  std::unique_ptr<DataFolderLock> lock_;
  SaveRetries retries_;
};

/// Gives the existing `file` the new name `copy` as well, as DataFolder::KeepCopy does, for a
/// file kept on its own outside any data folder.
bool KeepCopyOfFile(const std::string& file, const std::string& copy, const std::string& contents, std::string& error);

}  // namespace host
