#include "Host/Core/PerRuntime.h"

#include <atomic>

namespace host::per_runtime {

size_t NewKind() {
  // Runtimes of tests and tools may ask on several threads.
  static std::atomic<size_t> next{0};
  return next++;
}

}  // namespace host::per_runtime
