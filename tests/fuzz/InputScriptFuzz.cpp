// Input scripts, played through to their last frame.

#include <vector>

#include "Host/Core/ContentError.h"
#include "Host/Core/InputScript.h"
#include "tests/fuzz/FuzzInput.h"

// Feeds arbitrary bytes through the script parser and then asks for the input events of each frame
// the parsed script mentions; a ContentError is an accepted outcome, any other exception ends the
// run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    host::InputScript script = host::InputScript::Parse(fuzz::Text(data, size), "fuzz.input");
    std::vector<host::ScriptedEvent> events = script.events();
    std::vector<host::InputEvent> frame;
    for (const host::ScriptedEvent& e : events) script.EventsOf(e.frame, frame);
  } catch (const host::ContentError&) {
  }
  return 0;
}
