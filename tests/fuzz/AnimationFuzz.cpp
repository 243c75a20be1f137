// An animator controller with its states and transitions.

#include "Host/Animation/AnimatorController.h"
#include "Host/Core/ContentError.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    host::AnimatorController::Parse(fuzz::Text(data, size), "fuzz.json");
  } catch (const host::ContentError&) {
  }
  return 0;
}
