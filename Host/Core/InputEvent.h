#pragma once
// Input as the runtime receives it, from the window or from a script of inputs.

#include <optional>
#include <string>

namespace host {

/// The keys the game reads. Their order is kept by replays and the store: new keys go at the end.
enum class Key {
  Up, Down, Left, Right, I, K, W, E, S, D, Space, Return, Escape, F11, Tab, Shift,
  A, B, C, F, G, H, J, L, M, N, O, P, Q, R, T, U, V, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Backspace, LeftControl, RightControl, LeftAlt, RightAlt,
  Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Minus, Equals, Backslash, Backquote,
  Insert, Delete, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F12,
  Count
};

/// The key of that name ("Up", "Space", "Q", "7", ...), if any.
std::optional<Key> KeyFromName(const std::string& name);
/// The name of a key, as scripts write it.
const char* KeyName(Key k);
/// The key as a player reads it on the key cap ("↑", "Space", "Left Shift").
const char* KeyLabel(Key k);

/// A game pad's buttons, in the order of SDL's game-controller layer, then the ones a pad's
/// axes make: a trigger pulled, a stick pushed one way. Their order is kept by replays and the
/// store: new buttons go at the end.
enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  LeftTrigger, RightTrigger,
  LeftStickUp, LeftStickDown, LeftStickLeft, LeftStickRight,
  RightStickUp, RightStickDown, RightStickLeft, RightStickRight,
  Count
};
/// The buttons a pad reports itself; the rest come from its axes.
inline constexpr int kPadPhysicalButtons = 15;

/// A pad's axes: sticks from -1 (left, up) to 1 (right, down), triggers from 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// The pad button of that name ("A", "Start", "LeftStickUp", ...), if any.
std::optional<PadButton> PadButtonFromName(const std::string& name);
/// The name of a pad button, as scripts write it.
const char* PadButtonName(PadButton b);
/// The button as a player reads it ("A", "RB", "Right stick ↑").
const char* PadButtonLabel(PadButton b);
/// The axis of that name ("LeftX", ...), if any.
std::optional<PadAxis> PadAxisFromName(const std::string& name);
/// The name of an axis.
const char* PadAxisName(PadAxis a);

struct InputEvent {
  enum class Type {
    KeyDown, KeyUp,
    PointerDown, PointerMove, PointerUp,
    TouchDown, TouchMove, TouchUp,
    FocusLost, FocusGained,
    Quit,
    PadAdded, PadRemoved, PadButtonDown, PadButtonUp, PadAxisMoved,
  };
  Type type = Type::Quit;
  Key key = Key::Count;
  float x = 0, y = 0;  ///< fractions of the screen, x from the left and y from the top
  int id = 0;          ///< finger id of touch events, pad number of pad events
  PadButton button = PadButton::Count;  ///< of pad button events
  PadAxis axis = PadAxis::Count;        ///< of pad axis events
  float value = 0;                      ///< an axis' position (see PadAxis)
};

}  // namespace host
