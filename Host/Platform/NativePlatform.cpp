// The desktop: threads, a sound device with its own thread, xdg-open, and a disk that keeps a
// file once it is synced.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "Host/Platform/Platform.h"

extern char** environ;

namespace host::platform {

namespace {
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

bool HasThreads() { return true; }

bool AudioCallsBackOnGameThread() { return false; }

bool OpenLink(const std::string& url) {
  // xdg-open gets the URL as one argument, never through a shell; it cannot pass for an
  // option since it starts with the scheme.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
  // Reap it in the background so it leaves no zombie; xdg-open returns quickly.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool HoldsDataFolder(const std::string&, std::string&) { return true; }

void MakeDurable(const std::string& path) {
  // Make the rename itself durable.
  if (const int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace host::platform
