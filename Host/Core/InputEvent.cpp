/*
 * Maps keys, pad buttons and pad axes to text and back, with one constant table for each enum. An
 * enum value is its row number, so getting a name is an index and finding a value is a linear
 * search. Unknown names give nullopt, and values from Count on give "?".
 */
#include "Host/Core/InputEvent.h"

namespace host {

namespace {
// Only name is searched when text is turned into a value; label is for display.
struct Names {
  const char* name;   ///< as scripts write it
  const char* label;  ///< as a player reads it
};

// Rows must stand in the order of Key. A key added to the enum needs its row at the same place.
constexpr Names kKeys[] = {
    {"Up", "↑"}, {"Down", "↓"}, {"Left", "←"}, {"Right", "→"}, {"I", "I"}, {"K", "K"}, {"W", "W"}, {"E", "E"},
    {"S", "S"}, {"D", "D"}, {"Space", "Space"}, {"Return", "Return"}, {"Escape", "Esc"}, {"F11", "F11"},
    {"Tab", "Tab"}, {"Shift", "Shift"},
    {"A", "A"}, {"B", "B"}, {"C", "C"}, {"F", "F"}, {"G", "G"}, {"H", "H"}, {"J", "J"}, {"L", "L"}, {"M", "M"},
    {"N", "N"}, {"O", "O"}, {"P", "P"}, {"Q", "Q"}, {"R", "R"}, {"T", "T"}, {"U", "U"}, {"V", "V"}, {"X", "X"},
    {"Y", "Y"}, {"Z", "Z"},
    {"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"},
    {"9", "9"},
    {"Backspace", "Backspace"}, {"LeftControl", "Left Ctrl"}, {"RightControl", "Right Ctrl"}, {"LeftAlt", "Left Alt"}, {"RightAlt", "Right Alt"},
    {"Comma", ","}, {"Period", "."}, {"Slash", "/"}, {"Semicolon", ";"}, {"Quote", "'"}, {"LeftBracket", "["},
    {"RightBracket", "]"}, {"Minus", "-"}, {"Equals", "="}, {"Backslash", "\\"}, {"Backquote", "`"},
    {"Insert", "Insert"}, {"Delete", "Delete"}, {"Home", "Home"}, {"End", "End"}, {"PageUp", "Page Up"},
    {"PageDown", "Page Down"},
    {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"}, {"F5", "F5"}, {"F6", "F6"}, {"F7", "F7"}, {"F8", "F8"},
    {"F9", "F9"}, {"F10", "F10"}, {"F12", "F12"},
};
// This checks the number of rows, not their order: two swapped rows would still compile and give
// wrong names.
static_assert(sizeof kKeys / sizeof *kKeys == static_cast<size_t>(Key::Count));

// In the order of PadButton: the first 15 rows are the buttons a pad reports itself, the rest come
// from axes.
constexpr Names kButtons[] = {
    {"A", "A"}, {"B", "B"}, {"X", "X"}, {"Y", "Y"}, {"Back", "Back"}, {"Guide", "Guide"}, {"Start", "Start"},
    {"LeftStick", "L3"}, {"RightStick", "R3"}, {"LeftShoulder", "LB"}, {"RightShoulder", "RB"},
    {"DPadUp", "D-pad ↑"}, {"DPadDown", "D-pad ↓"}, {"DPadLeft", "D-pad ←"}, {"DPadRight", "D-pad →"},
    {"LeftTrigger", "LT"}, {"RightTrigger", "RT"},
    {"LeftStickUp", "L stick ↑"}, {"LeftStickDown", "L stick ↓"}, {"LeftStickLeft", "L stick ←"},
    {"LeftStickRight", "L stick →"}, {"RightStickUp", "R stick ↑"}, {"RightStickDown", "R stick ↓"},
    {"RightStickLeft", "R stick ←"}, {"RightStickRight", "R stick →"},
};
static_assert(sizeof kButtons / sizeof *kButtons == static_cast<size_t>(PadButton::Count));

// LeftTrigger and RightTrigger name buttons as well; the separate tables keep the two meanings
// apart.
constexpr const char* kAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
static_assert(sizeof kAxes / sizeof *kAxes == static_cast<size_t>(PadAxis::Count));

// N comes from the table itself, so the loop cannot run past it. The match is exact, including
// case: "W" is found in row 6 and becomes Key::W, while "w" finds nothing.
template <class E, size_t N>
std::optional<E> Lookup(const Names (&table)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == table[i].name) return static_cast<E>(i);
  return std::nullopt;
}
}  // namespace

std::optional<Key> KeyFromName(const std::string& name) { return Lookup<Key>(kKeys, name); }
// The check matters because Count, the default key of an InputEvent, has no row.
const char* KeyName(Key k) { return k < Key::Count ? kKeys[static_cast<size_t>(k)].name : "?"; }
const char* KeyLabel(Key k) { return k < Key::Count ? kKeys[static_cast<size_t>(k)].label : "?"; }

// Finds buttons made by axes too; a caller that wants physical ones must compare with
// kPadPhysicalButtons.
std::optional<PadButton> PadButtonFromName(const std::string& name) { return Lookup<PadButton>(kButtons, name); }
const char* PadButtonName(PadButton b) { return b < PadButton::Count ? kButtons[static_cast<size_t>(b)].name : "?"; }
const char* PadButtonLabel(PadButton b) { return b < PadButton::Count ? kButtons[static_cast<size_t>(b)].label : "?"; }

// Has its own loop because kAxes holds plain strings, not Names rows.
std::optional<PadAxis> PadAxisFromName(const std::string& name) {
  for (size_t i = 0; i < static_cast<size_t>(PadAxis::Count); ++i)
    if (name == kAxes[i]) return static_cast<PadAxis>(i);
  return std::nullopt;
}
const char* PadAxisName(PadAxis a) { return a < PadAxis::Count ? kAxes[static_cast<size_t>(a)] : "?"; }

}  // namespace host
