#pragma once
// Lays the endless line of the game scene ahead of the camera. The next preset's exit layout is
// drawn by a second-order chain over connection codes (the last preset's entering and exit
// layouts pick a row of the weight table); the preset itself is drawn uniformly from that group
// in every tier the train and world allow. A small, shrinking chance lays a straight instead. At
// each world change the line narrows to one rail while the background changes world.

#include <vector>

#include "Scripts/World/Level/LineGenerator.h"

class LevelGeneratorMatrix : public LineGenerator {
  BOGIE_COMPONENT(LevelGeneratorMatrix)
 public:
  bool restarted = false;  ///< the next step lays three straights first
  /// [entering code of the last preset][its exit code][exit code of the next]; rows sum to 1 once created.
  float probabilityMatrix[4][4][4] = {
      {{0.25f, 1, 1, 1}, {0.5f, 0.75f, 1, 1}, {0.5f, 1, 0.75f, 1}, {0.5f, 1, 1, 0.75f}},
      {{0.75f, 0.5f, 1, 0.75f}, {1, 0.25f, 1, 1}, {1, 0.5f, 0.75f, 1}, {1, 0.5f, 1, 0.75f}},
      {{0.75f, 1, 0.5f, 0.75f}, {1, 0.75f, 0.5f, 0.75f}, {1, 1, 0.25f, 0.5f}, {1, 1, 0.5f, 0.75f}},
      {{0.75f, 1, 0.75f, 0.5f}, {1, 0.75f, 0.75f, 0.5f}, {1, 1, 0.5f, 0.5f}, {1, 1, 0.75f, 0.25f}}};

  static constexpr float EASY_STRAIGHT = 0.4f, NORMAL_STRAIGHT = 0.25f, HARD_STRAIGHT = 0.1f;
  static constexpr float STRAIGHT_TIME_CEILING = 1.2f;

  LevelGeneratorMatrix() : LineGenerator({}) {}

  void Awake() override;

  /// The chance of laying a straight preset instead of a drawn one, for the controller's mode and time.
  float StraightChance() const;
  /// Highest tier that may be drawn from.
  int GetMaxWorld() const;
  /// Template drawn by the matrix after a preset with layouts `ent`, `ext`; empty when none exists.
  host::Template GetBiasedPreset(int ent, int ext);
  /// Draws the next exit layout after a preset with layouts `ent`, `ext`.
  int DrawNextExit(int ent, int ext);
  /// Element `which` of tier `world`'s group p<enter>x<exits>; empty outside the library.
  host::Template GetWorldPreset(int world, int enter, int exits, int which) const;
  /// Number of presets of tier t's group p<e>x<x>; 0 outside the library.
  int WorldSize(int t, int e, int x) const;
  bool GenerateNextPreset() override;

 private:
  static int PresetConnectionCode(const std::vector<RailPreset::PresetIntersection>& connections);
  int LastPresetEnterings() const;
  int LastPresetExits() const;
  int Tiers() const;
};
