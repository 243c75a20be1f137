#include "Host/Core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Host/Core/DataFolder.h"
#include "Host/Platform/Platform.h"

namespace host {

DataFolderLock::DataFolderLock(const std::string& folder) {
  const std::string path = folder + "/" + DataFolder::kLock;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason_ = "cannot open " + path + ": " + std::strerror(errno);
    return;
  }
  // flock belongs to the open file, so the lock ends with the process however it ends.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    heldElsewhere_ = errno == EWOULDBLOCK;
    reason_ = heldElsewhere_ ? "another game is using " + folder : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    return;
  }
  // Where the file is not the whole story (a page's folder is a copy in its memory), the
  // platform has the last word.
  if (!platform::HoldsDataFolder(folder, reason_)) {
    heldElsewhere_ = true;
    ::close(fd);
    return;
  }
  fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace host
