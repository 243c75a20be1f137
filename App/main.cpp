// bogie-drift: the game. See the README for the command line.

#include <cstdio>

#include "App/Application.h"
#include "App/CommandLine.h"
#include "App/HeadlessBackend.h"
#include "App/SdlBackend.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseCommandLine(argc, argv, error);
  // The usage text goes to stderr with the reason, and the exit code 2 tells a script that nothing
  // ran.
  if (!options) {
    std::fprintf(stderr, "bogie-drift: %s\n%s", error.c_str(), Usage());
    return 2;
  }
  // Answered before a back end is made, so help opens no window, even together with headless.
  if (options->help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (options->headless) {
    HeadlessBackend headless;
    return RunApplication(*options, headless);
  }
  SdlBackend window;
  return RunApplication(*options, window);
}
