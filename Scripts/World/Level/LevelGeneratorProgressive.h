#pragma once
// An alternative line builder: after the last preset's exits it either lays a straight (or, on
// two or three rails, an r2x / r3x preset half of the time) or draws a preset by its entering
// layout from the worlds reached so far, and it opens every world with that world's intro. The
// straight chance depends on the train and falls as the time factor rises. The controller does
// not drive it: a scene that uses it calls Reset and GenerateTransition itself.

#include "Scripts/World/Level/LineGenerator.h"

class LevelGeneratorProgressive : public LineGenerator {
  BOGIE_COMPONENT(LevelGeneratorProgressive)
 public:
  static constexpr float EASY_STRAIGHT = 0.5f, NORMAL_STRAIGHT = 0.25f, HARD_STRAIGHT = 0.125f;
  static constexpr float STRAIGHT_TIME_CEILING = 1.5f;

  LevelGeneratorProgressive() : LineGenerator({}) {}

  /// The chance of the straight branch for the controller's mode and time.
  float StraightChance() const;
  /// The template a generation step lays after `last` (a draw; empty when there is none).
  host::Template ChooseAfter(const RailPreset& last);
  bool GenerateNextPreset() override;

 private:
  host::Template GetRandomPreset(int ins);
};
