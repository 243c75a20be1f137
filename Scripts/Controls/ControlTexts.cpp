/*
 * Puts the player's current controls into words for the steering hint and the retry prompt. Both
 * start from Bindings::FirstLabel, so a rebinding shows the next time a text is built, while touch
 * gets fixed wording.
 */
#include "Scripts/Controls/ControlTexts.h"

#include <cctype>

namespace {
std::string Upper(std::string s) {
  // std::toupper is undefined for negative values, which a plain char may hold for non-ASCII
  // bytes, hence the unsigned cast.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A direction without a control is left out along with the comma: "W" and no down key give "Front
// bogie: W up".
std::string Bogie(const Bindings& b, ControlDevice d, const char* name, PlayerAction up, PlayerAction down) {
  const std::string u = b.FirstLabel(up, d), w = b.FirstLabel(down, d);
  std::string line = std::string(name) + ": ";
  if (!u.empty()) line += u + " up";
  if (!u.empty() && !w.empty()) line += ", ";
  if (!w.empty()) line += w + " down";
  return line;
}
}  // namespace

std::string SteeringHint(const Bindings& b, ControlDevice d) {
  if (d == ControlDevice::Touch)
    return "Front bogie: tap high / low on the right\nBack bogie: tap high / low on the left";
  return Bogie(b, d, "Front bogie", PlayerAction::FrontUp, PlayerAction::FrontDown) + "\n" +
         Bogie(b, d, "Back bogie", PlayerAction::BackUp, PlayerAction::BackDown);
}

std::string RetryPrompt(const Bindings& b, ControlDevice d) {
  const std::string first = d == ControlDevice::Touch ? "" : b.FirstLabel(PlayerAction::Retry, d);
  // A retry without a key or button of its own is still a click or a tap away.
  if (first.empty()) return d == ControlDevice::Keys ? "CLICK TO RETRY" : "TAP TO RETRY";
  return Upper(first) + " TO RETRY";
}
