#include "Host/Core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

DataFolderLock::DataFolderLock(const std::string& folder) {
  const std::string path = folder + "/instance.lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason_ = "cannot open " + path + ": " + std::strerror(errno);
    return;
  }
  // flock belongs to the open file, so the lock ends with the process however it ends.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    reason_ = errno == EWOULDBLOCK ? "another game is using " + folder : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    return;
  }
  fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace host
