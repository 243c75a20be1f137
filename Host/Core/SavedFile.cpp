/*
 * Reads and replaces one saved file, and gives up writing once that could destroy contents not
 * read or kept elsewhere. Read fills the caller's string; damaged contents must go to KeepDamaged
 * before Write replaces the file. All three share saves_, which starts from the definition and is
 * only ever cleared, after which Write returns false without touching the disk.
 */
#include "Host/Core/SavedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "Host/Core/AtomicFile.h"
#include "Host/Core/Log.h"

namespace host {

namespace {
// "20261223-231500" in UTC: names sort by age and read the same on every machine.
std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}
}  // namespace

// saves_ must read def_, since the parameter is already moved from; this works because def_ is
// declared first.
SavedFile::SavedFile(SavedFileDef def, Log& log) : def_(std::move(def)), log_(log), saves_(def_.saves) {}

SavedFile::Found SavedFile::Read(std::string& contents, bool& truncated) {
  contents.clear();
  truncated = false;
  if (def_.path.empty()) return Found::Missing;
  int failure = 0;
  const int fd = ::open(def_.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Found::Missing;  // a first launch
    failure = errno;
  } else {
    char block[65536];
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = errno;
        break;
      }
      if (n == 0) break;
      // Cannot wrap, as contents never outgrows maxBytes. With a limit of 100000, a first block of
      // 65536 leaves room for 34464, and a longer second block is cut there. A file of exactly the
      // limit is not truncated: the next read returns 0.
      const size_t room = def_.maxBytes - contents.size();
      contents.append(block, std::min(static_cast<size_t>(n), room));
      if (static_cast<size_t>(n) > room) {
        truncated = true;
        break;
      }
    }
    ::close(fd);
  }
  if (failure == 0) return Found::Contents;
  // Drops blocks read before the failure, so a partial file is never taken for a whole one.
  contents.clear();
  saves_ = false;
  log_.Warning(def_.what + " in " + def_.path + " cannot be read (" + std::strerror(failure) +
               "); this game starts from the defaults and leaves the file as it is");
  return Found::Unreadable;
}

void SavedFile::KeepDamaged(const std::string& contents, const std::string& why) {
  const std::string damaged = def_.what + " in " + def_.path + " is damaged (" + why + ")";
  if (!saves_) {
    log_.Warning(damaged + "; the defaults stand in for what cannot be read");
    return;
  }
  const std::string base = def_.path + ".damaged-" + Stamp();
  std::string error = "every name is taken";
  for (int n = 0; n < 100; ++n) {
    const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
    // A second name for the same file keeps every byte of it, however large; where the disk has
    // no links, a copy of what was read stands in.
    bool kept = ::link(def_.path.c_str(), aside.c_str()) == 0;
    // A taken name skips the copy and moves on to the next suffix, so earlier damaged files stay.
    if (!kept && errno != EEXIST) kept = WriteNewFile(aside, contents, error);
    if (kept) {
      log_.Warning(damaged + "; it is kept as " + aside + " and the defaults stand in for what cannot be read");
      return;
    }
    if (errno != EEXIST) break;
  }
  saves_ = false;
  log_.Warning(damaged + " and cannot be kept aside (" + error + "); this game leaves the file as it is and does not save");
}

bool SavedFile::Write(const std::string& data, const std::function<void()>& beforeReplace) {
  if (!saves_) return false;
  std::string error;
  if (WriteFileAtomically(def_.path, data, error, beforeReplace)) return true;
  log_.Warning("could not save " + def_.what + " to " + def_.path + ": " + error);
  return false;
}

}  // namespace host
