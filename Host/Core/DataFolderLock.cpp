#include "Host/Core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
    heldElsewhere_ = errno == EWOULDBLOCK;
    reason_ = heldElsewhere_ ? "another game is using " + folder : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    return;
  }
  fd_ = fd;
#ifdef __EMSCRIPTEN__
  // In a browser the folder is a copy in this page's memory, so the file's lock binds this page
  // alone, while every tab of the site shares the storage behind the copy. The page holds the
  // browser's lock on that storage for its whole life, asked before the game starts
  // (App/Web/page.js); a page that did not get it plays without saving, as a second game does here.
  if (EM_ASM_INT({ return Module.holdsDataFolder === false ? 0 : 1; }) == 0) {
    ::close(fd_);
    fd_ = -1;
    heldElsewhere_ = true;
    reason_ = "another tab of this site is using " + folder;
  }
#endif
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace host
