#include "Host/Core/CappedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Host/Core/Quoted.h"

namespace host {

CappedRead ReadCapped(const std::string& path, size_t cap, PastCap past) {
  CappedRead r;
  // Without O_NONBLOCK a pipe nobody writes to would hold the game at the open for good.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.error = errno;
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    r.error = EISDIR;
  } else if (past == PastCap::Refuse && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > cap) {
    r.tooLarge = true;
    r.size = static_cast<uint64_t>(st.st_size);
  } else {
    // Reads wait for a pipe's writer again; a pipe without one has already ended.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (S_ISREG(st.st_mode)) r.bytes.reserve(std::min(static_cast<size_t>(st.st_size), cap));
    char block[65536];
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.error = errno;
        break;
      }
      if (n == 0) break;
      if (const size_t room = cap - r.bytes.size(); static_cast<size_t>(n) > room) {
        if (past == PastCap::KeepHead) r.bytes.append(block, room);
        r.tooLarge = true;
        r.sizeKnown = false;
        r.size = cap + 1;
        break;
      }
      r.bytes.append(block, static_cast<size_t>(n));
    }
    if (!r.tooLarge) r.size = r.bytes.size();
  }
  ::close(fd);
  if (r.error != 0 || (r.tooLarge && past == PastCap::Refuse)) r.bytes = std::string();
  return r;
}

std::string CappedReadFault(const CappedRead& read, size_t cap, std::string_view kind) {
  if (read.error == EISDIR) return "is a folder, not a file";
  if (read.error != 0) return std::string("cannot be read (") + std::strerror(read.error) + ")";
  if (!read.tooLarge) return "";
  const std::string tooLarge = "is too large for " + std::string(kind) + " (";
  if (read.sizeKnown) return tooLarge + std::to_string(read.size) + " bytes, at most " + std::to_string(cap) + ")";
  return tooLarge + "more than " + std::to_string(cap) + " bytes)";
}

std::string ReadFileCapped(const std::string& path, size_t cap, std::string_view kind) {
  try {
    CappedRead read = ReadCapped(path, cap);
    if (const std::string fault = CappedReadFault(read, cap, kind); !fault.empty())
      throw ContentError(ShownPath(path) + ": " + fault);
    return std::move(read.bytes);
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryReading(path);
  }
}

ContentError OutOfMemoryReading(const std::string& path) {
  return ContentError(ShownPath(path) + ": cannot be read (out of memory)");
}

}  // namespace host
