#include "Host/Core/InputEvent.h"

namespace host {

namespace {
constexpr const char* kNames[] = {"Up", "Down", "Left", "Right", "I", "K", "W", "E", "S", "D",
                                  "Space", "Return", "Escape", "F11", "Tab", "Shift"};
static_assert(sizeof kNames / sizeof *kNames == static_cast<size_t>(Key::Count));
}  // namespace

std::optional<Key> KeyFromName(const std::string& name) {
  for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
    if (name == kNames[i]) return static_cast<Key>(i);
  return std::nullopt;
}

const char* KeyName(Key k) { return k < Key::Count ? kNames[static_cast<size_t>(k)] : "?"; }

}  // namespace host
