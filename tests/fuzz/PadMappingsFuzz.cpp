// The player's pad mappings: the lines picked for this platform are whole lines of the file that
// name it, and SDL's game-controller layer takes each as the game hands it over.

#include <SDL.h>

#include <string>

#include "Host/Input/PadMappings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  const std::string text = fuzz::Text(data, size);
  for (const std::string& line : host::PadMappingLines(text, "Linux")) {
    if (line.empty() || line.find('\n') != std::string::npos || text.find(line) == std::string::npos ||
        line.find("platform:") == std::string::npos)
      __builtin_trap();
    if (started) SDL_GameControllerAddMapping(line.c_str());
  }
  return 0;
}
