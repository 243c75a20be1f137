#pragma once
// A save of the player's data that failed (a full disk, a fault of it) is not given up: it is
// tried again, with what it last meant to write, once a later save succeeds, since the disk
// takes writes again by then. So a best time set on a full disk reaches the store and its replay
// once space frees, whatever the game saves next.

#include <functional>
#include <map>
#include <string>

namespace host {

class Log;

/// What a warning of a failed save adds when the save is kept to try again.
inline constexpr const char* kTriedAgainLater = " (tried again after the next save that succeeds)";

class SaveRetries {
 public:
  /// Retries that say in `log` when a save that failed went through after all.
  explicit SaveRetries(Log& log) : log_(log) {}

  /// Writes `data` to `path` atomically (WriteFileAtomically), first making its folder when
  /// `makeFolder` is set. On failure keeps the save, in place of one of `path` kept before, and
  /// returns false with the reason in `error`; on success forgets a kept save of `path` and tries
  /// every other kept save again.
  bool Write(const std::string& path, const std::string& data, std::string& error,
             const std::function<void()>& beforeReplace = {}, bool makeFolder = false);
  /// Drops a kept save of `path`: its file is no longer wanted.
  void Forget(const std::string& path) { failed_.erase(path); }
  /// The number of saves kept to try again.
  size_t waiting() const { return failed_.size(); }

 private:
  struct Failed {
    std::string data;
    bool makeFolder;
  };
  static bool Save(const std::string& path, const Failed& save, std::string& error,
                   const std::function<void()>& beforeReplace);

  Log& log_;
  std::map<std::string, Failed> failed_;
};

}  // namespace host
