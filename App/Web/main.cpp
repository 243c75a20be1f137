// bogie-drift in a web browser. The page (shell.html) passes the command line: the data folder,
// which its script keeps in the browser's storage, and a phone's screen on a touch screen.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "App/Application.h"
#include "App/CommandLine.h"
#include "App/Web/WebBackend.h"

namespace {
// The page's frames outlive main (see RunFrames), and so must what they use.
WebBackend backend;
}  // namespace

/// The game's report as JSON (see --report), for the page's script; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bogie_report() {
  static std::string text;
  text = backend.Report();
  return text.c_str();
}

/// The page went out of sight (1) or came back (0).
extern "C" EMSCRIPTEN_KEEPALIVE void bogie_pause(int paused) { backend.NotifyPause(paused != 0); }

int main(int argc, char** argv) {
  std::string error;
  const auto parsed = ParseCommandLine(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "bogie-drift: %s\n%s", error.c_str(), Usage());
    return 2;
  }
  static const Options options = *parsed;
  // The canvas is the display: the window back end asks for a display before it opens one.
  setenv("SDL_VIDEODRIVER", "emscripten", 0);
  return RunApplication(options, backend);
}
