/*
 * Builds the line from the generator's own templates: the first step lays an opening of straights,
 * and later steps pick by the last preset's exits and lay the pick.
 */
#include "Scripts/World/Level/LevelGenerator.h"

void LevelGenerator::Fields(host::FieldVisitor& f) {
  LineGenerator::Fields(f);
  f("presets", own);
}

float LevelGenerator::StraightChance() const { return FallingChance(STRAIGHT_BASE, STRAIGHT_TIME_CEILING); }

host::Template LevelGenerator::ChooseAfter(const RailPreset& last) {
  // The code is used as an index, so the four lists must stay in connection code order, 0 to 3.
  auto draw = [this](int code) {
    const std::vector<host::Template>* byEntering[] = {&own.p1x, &own.p2x, &own.p3x, &own.p3ox};
    return Element(*byEntering[code]);
  };
  return ChooseAfterExits(last, StraightChance(), own, draw);
}

bool LevelGenerator::GenerateNextPreset() {
  if (firstTime) {
    firstTime = false;
    for (int i = 0; i < 4; ++i) Lay(own.s1);
    return true;
  }
  const host::Template next = ChooseAfter(*lastPreset);
  if (!next) return false;
  Lay(next);
  return true;
}
