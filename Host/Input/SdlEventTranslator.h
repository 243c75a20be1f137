#pragma once
// Turns SDL's window events into the runtime's input events: keys, the mouse (or, on a phone,
// the mouse as finger 0), touches, focus and quit. Positions become fractions of the area the
// events are measured in (the window, or the logical phone screen).

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "Host/Core/InputEvent.h"

namespace host {

class SdlEventTranslator {
 public:
  /// The size of the area mouse coordinates are measured in.
  void SetArea(int width, int height) { width_ = width > 0 ? width : 1; height_ = height > 0 ? height : 1; }
  /// Makes the mouse act as one touch (finger 0) instead of the pointer.
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }

  /// Appends the runtime events of one SDL event (none for events the game does not read).
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);

  /// The game's key for an SDL key, if it reads that key.
  static bool KeyOf(SDL_Scancode code, Key& key);

 private:
  int FingerOf(SDL_FingerID id, bool begin);

  int width_ = 1, height_ = 1;
  bool mouseAsTouch_ = false;
  bool mouseHeld_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace host
