#include "Scripts/World/Level/LevelGeneratorProgressive.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"

float LevelGeneratorProgressive::StraightChance() const {
  return FallingChance(ByTrain(EASY_STRAIGHT, NORMAL_STRAIGHT, HARD_STRAIGHT), STRAIGHT_TIME_CEILING);
}

host::Template LevelGeneratorProgressive::GetRandomPreset(int ins) {
  if (ins < 0 || ins > 3) return {};
  const int entries = static_cast<int>(presets->world.size());
  auto list = [&](int i) -> const std::vector<host::Template>* {
    return i < entries ? &presets->world[static_cast<size_t>(i)].byEntering[static_cast<size_t>(ins)] : nullptr;
  };
  auto count = [&](int i) { return i < entries ? static_cast<int>(list(i)->size()) : 0; };
  const int n = std::min(l->clock().world(), 2) + 1;
  int total = 0;
  for (int i = 0; i < n; ++i) total += count(i);
  int which = runtime().random().Range(0, total);
  int entry = 0;
  if (which >= count(0)) {
    which -= count(0);
    entry = 1;
    if (which >= count(1)) {
      which -= count(1);
      entry = 2;
    }
  }
  const auto* chosen = list(entry);
  if (!chosen || which < 0 || which >= static_cast<int>(chosen->size())) return {};
  return (*chosen)[static_cast<size_t>(which)];
}

host::Template LevelGeneratorProgressive::ChooseAfter(const RailPreset& last) {
  return ChooseAfterExits(last, StraightChance(), *presets, [this](int code) { return GetRandomPreset(code); });
}

bool LevelGeneratorProgressive::GenerateNextPreset() {
  if (firstTime) {
    for (int i = 0; i < 4; ++i) Lay(presets->s1);
    const int w = l->clock().world();
    Lay(w == 0 ? presets->w0intro : w == 1 ? presets->w1intro : w == 2 ? presets->w2intro : host::Template{});
    firstTime = false;
    return true;
  }
  const host::Template next = ChooseAfter(*lastPreset);
  if (!next) return false;
  Lay(next);
  return true;
}
