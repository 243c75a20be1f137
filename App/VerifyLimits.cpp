#include "App/VerifyLimits.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

#include "Host/Core/Quoted.h"

namespace {

// Written out whole when memory runs out, which leaves none to compose it then.
std::string& OutOfMemoryNotice() {
  static std::string notice;
  return notice;
}

// Ends the check where the allocation failed: unwinding would run the game's teardown, whose own
// allocations would fail in destructors and abort.
[[noreturn]] void EndOutOfMemory() {
  const std::string& notice = OutOfMemoryNotice();
  for (size_t done = 0; done < notice.size();) {
    const ssize_t n = ::write(STDERR_FILENO, notice.data() + done, notice.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  std::_Exit(kVerifyOutOfMemory);
}

}  // namespace

bool CapMemory(int64_t megabytes, const std::string& file, std::string& error) {
  rlimit cap{};
  if (getrlimit(RLIMIT_AS, &cap) != 0) {
    error = std::string("cannot read the memory limit: ") + std::strerror(errno);
    return false;
  }
  const rlim_t bytes = static_cast<rlim_t>(megabytes) << 20;
  // A cap the verifier's own shell set stays the tighter one.
  cap.rlim_cur = cap.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, cap.rlim_max);
  OutOfMemoryNotice() = "bogie-drift: " + OutOfMemoryMessage(file, megabytes) + "\n";
  std::set_new_handler(EndOutOfMemory);
  if (setrlimit(RLIMIT_AS, &cap) != 0) {
    std::set_new_handler(nullptr);
    error = std::string("cannot limit the memory: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool OutOfMemory(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) return true;
  const auto* system = dynamic_cast<const std::system_error*>(&e);
  return system && system->code() == std::errc::resource_unavailable_try_again;
}

std::string OutOfTimeMessage(const std::string& file, double seconds) {
  return host::ShownPath(file) + ": the check did not end within its time limit of " + host::ShownNumber(seconds) + " s";
}

std::string OutOfMemoryMessage(const std::string& file, int64_t megabytes) {
  return host::ShownPath(file) + ": the check needs more than its memory limit of " + std::to_string(megabytes) + " MB";
}
