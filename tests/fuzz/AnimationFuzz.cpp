// An animator controller with its states and transitions.

#include "Host/Animation/AnimatorController.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/Runtime.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static host::Runtime runtime;
  try {
    host::AnimatorController::Parse(runtime, fuzz::Text(data, size), "fuzz.json");
  } catch (const host::ContentError&) {
  }
  return 0;
}
