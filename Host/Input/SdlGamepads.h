#pragma once
// Game pads through SDL's game-controller layer: its mapping database (with the player's own
// mappings added from a file, when there is one), pads plugged in and out while the game runs,
// several at once. Turns the layer's events into the runtime's pad events, numbering pads with
// the smallest free number as fingers are.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "Host/Core/InputEvent.h"

namespace host {

class DataFolder;
class Log;

class SdlGamepads {
 public:
  /// Starts the game-controller layer and adds the player's mappings when the data folder has
  /// them (DataFolder::kPadMappings, at most kPadMappingsMostBytes of it); without the layer the
  /// game plays on without pads. Reasons go to `log`.
  SdlGamepads(const DataFolder& data, Log& log);
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  /// False when the layer could not start.
  bool started() const { return started_; }
  /// Appends the runtime events of one SDL event; true when it was a pad's.
  bool Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  /// Pads open now.
  int count() const { return static_cast<int>(open_.size()); }

 private:
  struct Open {
    SDL_GameController* controller = nullptr;
    int number = 0;
  };
  void Add(int deviceIndex, std::vector<InputEvent>& out);
  int FreeNumber() const;
  // Adds the player's mappings for this platform from the data folder, warning when they are no use.
  static void AddMappings(const DataFolder& data, Log& log);

  bool started_ = false;
  std::map<SDL_JoystickID, Open> open_;
};

}  // namespace host
