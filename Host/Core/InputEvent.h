#pragma once
// Input as the runtime receives it, from the window or from a script of inputs.

#include <optional>
#include <string>

namespace host {

/// The keys the game reads; new ones go last, as replays keep keys by number.
enum class Key { Up, Down, Left, Right, I, K, W, E, S, D, Space, Return, Escape, F11, Tab, Shift, Count };

/// The key of that name ("Up", "Space", ...), if any.
std::optional<Key> KeyFromName(const std::string& name);
/// The name of a key.
const char* KeyName(Key k);

struct InputEvent {
  enum class Type {
    KeyDown, KeyUp,
    PointerDown, PointerMove, PointerUp,
    TouchDown, TouchMove, TouchUp,
    FocusLost, FocusGained,
    Quit,
  };
  Type type = Type::Quit;
  Key key = Key::Count;
  float x = 0, y = 0;  ///< fractions of the screen, x from the left and y from the top
  int id = 0;          ///< finger id of touch events
};

}  // namespace host
