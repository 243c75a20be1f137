// bogie-drift: the game. See the README for the command line.

#include <cstdio>
#include <exception>
#include <new>

#include "App/Application.h"
#include "App/CommandLine.h"
#include "App/HeadlessBackend.h"
#include "App/VerifyLimits.h"
#include "App/SdlBackend.h"

namespace {

int Run(int argc, char** argv) {
  std::string error;
  const auto options = ParseCommandLine(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "bogie-drift: %s\n%s", error.c_str(), Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (options->headless) {
    try {
      HeadlessBackend headless;
      return RunApplication(*options, headless);
    } catch (const std::exception& e) {
      // A check held to a memory limit may reach it in the stack of a thread it starts (a failed
      // allocation ends it where it fails, see CapMemory); it says so with the check's own exit code.
      if (options->verifyMemoryLimit <= 0 || !OutOfMemory(e)) throw;
      std::fprintf(stderr, "bogie-drift: %s\n", OutOfMemoryMessage(options->replay, options->verifyMemoryLimit).c_str());
      return kVerifyOutOfMemory;
    }
  }
  SdlBackend window;
  return RunApplication(*options, window);
}

}  // namespace

int main(int argc, char** argv) {
  // Every outside file is read with a cap and says so when memory runs out; whatever else does
  // ends the game with one line too, not an abort.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("bogie-drift: out of memory\n", stderr);
    return 1;
  }
}
