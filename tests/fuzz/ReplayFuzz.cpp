// Replay files, read through to their end.

#include "Host/Core/ContentError.h"
#include "Host/Core/Replay.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const host::Replay r = host::DecodeReplay(fuzz::Text(data, size), "fuzz.replay");
    // What was read is written in a form that reads back to the same replay.
    const std::string written = host::EncodeReplay(r);
    if (host::EncodeReplay(host::DecodeReplay(written, "written.replay")) != written) __builtin_trap();
  } catch (const host::ContentError&) {
  }
  return 0;
}
