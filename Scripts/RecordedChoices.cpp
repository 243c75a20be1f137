#include "Scripts/RecordedChoices.h"

#include <bit>
#include <cmath>

#include "Scripts/Controls/Bindings.h"

namespace {

struct ChoiceRange {
  const char* name;
  int lo, hi;
};

// What RunRecorder::Start writes, besides the bindings and the best time.
constexpr ChoiceRange kRanges[] = {
    {"train", 0, 2}, {"world", 0, 3}, {"guiOn", 0, 1}, {"gameWon", 0, 1}, {"unlocked", 0, (1 << 12) - 1},
};

}  // namespace

std::string RecordedChoicesProblem(const std::map<std::string, int>& choices) {
  for (const auto& [name, value] : choices) {
    if (Bindings::NamesChoice(name)) continue;
    if (name == "record") {
      // The bits of the best time as the store keeps it (-1 for none): always a finite float.
      if (!std::isfinite(std::bit_cast<float>(value))) return "the choice record is no best time";
      continue;
    }
    bool known = false;
    for (const ChoiceRange& r : kRanges) {
      if (name != r.name) continue;
      known = true;
      if (value < r.lo || value > r.hi) return "the choice " + name + " " + std::to_string(value) + " is out of range";
    }
    if (!known) return "the choice " + name + " is none this build records";
  }
  return Bindings().FromChoices(choices);
}
