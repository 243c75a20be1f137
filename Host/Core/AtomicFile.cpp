#include "Host/Core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "Host/Platform/Platform.h"

namespace host {

namespace {
// A temporary file is the target's name, this and mkostemp's six letters or digits.
constexpr std::string_view kTemporarySuffix = ".tmp-";
constexpr size_t kTemporaryLetters = 6;

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A write may take fewer bytes than offered, so the loop goes on from `done`: if 4 of 10 bytes are
// taken, the next call offers 6. A call interrupted by a signal is simply repeated.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes, syncs and closes `fd`; keeps the first failure's errno.
bool Finish(int fd, const std::string& data) {
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  const int saved = errno;
  // The close stands left of && so that it also runs after a failed write; the other way round,
  // the descriptor would leak.
  ok = (::close(fd) == 0) && ok;
  if (!ok && saved) errno = saved;
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error,
                         const std::function<void()>& beforeReplace) {
  std::string pattern = path + std::string(kTemporarySuffix) + std::string(kTemporaryLetters, 'X');
  std::vector<char> tmp(pattern.begin(), pattern.end());
  tmp.push_back('\0');
  // mkostemp creates with O_EXCL: an existing name, a planted link included, is never opened.
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  ::fchmod(fd, 0644);
  bool ok = Finish(fd, data);
  if (ok && beforeReplace) beforeReplace();
  ok = ok && ::rename(tmp.data(), path.c_str()) == 0;
  if (!ok) {
    error = std::strerror(errno);
    ::unlink(tmp.data());
    return false;
  }
  platform::MakeDurable(path);
  return true;
}

bool WriteNewFile(const std::string& path, const std::string& data, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!Finish(fd, data)) {
    error = std::strerror(errno);
    ::unlink(path.c_str());
    return false;
  }
  platform::MakeDurable(path);
  return true;
}

bool IsTemporaryFileName(const std::string& name) {
  const std::string_view n(name);
  if (n.size() <= kTemporarySuffix.size() + kTemporaryLetters) return false;
  const std::string_view letters = n.substr(n.size() - kTemporaryLetters);
  return n.substr(n.size() - kTemporaryLetters - kTemporarySuffix.size(), kTemporarySuffix.size()) == kTemporarySuffix &&
         std::all_of(letters.begin(), letters.end(), IsLetterOrDigit);
}

}  // namespace host
