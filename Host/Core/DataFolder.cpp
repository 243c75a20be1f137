#include "Host/Core/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Host/Core/AtomicFile.h"
#include "Host/Core/LeftoverFiles.h"
#include "Host/Core/Log.h"

namespace host {

namespace fs = std::filesystem;

DataFolder::DataFolder(std::string path, Log& log)
    : path_(std::move(path)),
      log_(log),
      lock_(path_.empty() ? nullptr : std::make_unique<DataFolderLock>(path_)),
      retries_(log) {}

void DataFolder::Settle() {
  if (!saves()) log_.Warning(lock_->reason() + ": this game plays without saving its progress");
  // Only once this game holds the folder: before, a temporary file may be another game's save.
  if (lock_ && lock_->held()) RemoveLeftoverTemporaryFiles(path_, log_);
}

std::string DataFolder::FileOf(const char* name) const { return path_.empty() ? std::string() : path_ + "/" + name; }

std::string DataFolder::ReplayFolderRefused() const { return path_.empty() ? std::string() : ReplayFolderRefused(path_); }

std::string DataFolder::ReplayPath(const std::string& leaderboardId, int64_t score) const {
  return path_.empty() ? std::string() : ReplayPath(path_, leaderboardId, score);
}

std::string DataFolder::ReplayFolderRefused(const std::string& folder) {
  const fs::path replays = folder + "/" + kReplays;
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(replays, ec).type();
  if (type == fs::file_type::not_found || type == fs::file_type::directory) return {};
  if (type == fs::file_type::symlink) return replays.string() + " is a link, which may lead out of the data folder";
  return replays.string() + " is no folder" + (ec ? " (" + ec.message() + ")" : "");
}

std::string DataFolder::ReplayPath(const std::string& folder, const std::string& leaderboardId, int64_t score) {
  if (!ReplayFolderRefused(folder).empty()) return {};
  return folder + "/" + kReplays + "/" + leaderboardId + "-" + std::to_string(score) + ".replay";
}

CappedRead DataFolder::Read(const std::string& file, size_t cap, PastCap past) const { return ReadCapped(file, cap, past); }

bool DataFolder::Write(const std::string& file, const std::string& data, std::string& error,
                       const std::function<void()>& beforeReplace, bool makeFolder) {
  if (path_.empty() || !saves()) {
    error = path_.empty() ? "the data is kept in memory only" : lock_->reason();
    return false;
  }
  return retries_.Write(file, data, error, beforeReplace, makeFolder);
}

bool DataFolder::KeepCopy(const std::string& file, const std::string& copy, const std::string& contents,
                          std::string& error) {
  if (path_.empty() || !saves()) {
    error = path_.empty() ? "the data is kept in memory only" : lock_->reason();
    errno = EPERM;
    return false;
  }
  return KeepCopyOfFile(file, copy, contents, error);
}

bool DataFolder::Remove(const std::string& file) {
  if (path_.empty() || !saves()) return false;
  retries_.Forget(file);
  std::error_code ignored;
  return fs::remove(file, ignored);
}

bool KeepCopyOfFile(const std::string& file, const std::string& copy, const std::string& contents, std::string& error) {
  // A second name for the same file keeps every byte of it, however large; where the disk has
  // no links, a copy of what was read stands in.
  if (::link(file.c_str(), copy.c_str()) == 0) return true;
  return errno != EEXIST && WriteNewFile(copy, contents, error);
}

}  // namespace host
