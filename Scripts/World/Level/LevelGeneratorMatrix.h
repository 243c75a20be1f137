#pragma once
// Lays the endless line of the game scene ahead of the camera. The next preset's exit layout is
// drawn by a second-order chain over connection codes (the last preset's entering and exit
// layouts pick a row of the weight table); the preset itself is drawn uniformly from that group
// in every tier the train and world allow. A small, shrinking chance lays a straight instead. At
// each world change the line narrows to one rail while the background changes world.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/World/Level/PersistentLevel.h"
#include "Scripts/World/Level/RailPreset.h"

class BackgroundGenerator;
class Logic;

class LevelGeneratorMatrix : public host::Component {
  BOGIE_COMPONENT(LevelGeneratorMatrix)
 public:
  float generationRadius = 25;  ///< how far ahead of the camera the line reaches, before the speed term

  host::Ref<PersistentLevel> presets;
  host::Ref<Logic> l;
  host::Ref<RailPreset> lastPreset;
  bool firstTime = true;
  bool restarted = false;
  host::Ref<BackgroundGenerator> back;
  /// [entering code of the last preset][its exit code][exit code of the next]; rows sum to 1 once created.
  float probabilityMatrix[4][4][4] = {
      {{0.25f, 1, 1, 1}, {0.5f, 0.75f, 1, 1}, {0.5f, 1, 0.75f, 1}, {0.5f, 1, 1, 0.75f}},
      {{0.75f, 0.5f, 1, 0.75f}, {1, 0.25f, 1, 1}, {1, 0.5f, 0.75f, 1}, {1, 0.5f, 1, 0.75f}},
      {{0.75f, 1, 0.5f, 0.75f}, {1, 0.75f, 0.5f, 0.75f}, {1, 1, 0.25f, 0.5f}, {1, 1, 0.5f, 0.75f}},
      {{0.75f, 1, 0.75f, 0.5f}, {1, 0.75f, 0.75f, 0.5f}, {1, 1, 0.5f, 0.5f}, {1, 1, 0.75f, 0.25f}}};
  /// [tier][entering code][exit code]: the number of presets of the tier's group, flattened.
  std::vector<int> worldSizes;

  static constexpr float EASY_STRAIGHT = 0.4f, NORMAL_STRAIGHT = 0.25f, HARD_STRAIGHT = 0.1f;
  static constexpr float STRAIGHT_TIME_CEILING = 1.2f;

  void Fields(host::FieldVisitor& f) override { f("generationRadius", generationRadius); }
  void Awake() override;
  void Start() override;
  void Update() override;

  /// The starting preset (tag "Start") becomes the last preset of the line.
  void Reset();
  /// Lays the transition into world `nextWorld` at once; the next step lays that world's opening.
  void GenerateTransition(int nextWorld);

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
  /// Number of presets of tier t's group p<e>x<x>.
  int WorldSize(int t, int e, int x) const;
  /// One generation step; false when it had nothing to lay.
  bool GenerateNextBiasedPreset();

 private:
  static int PresetConnectionCode(const std::vector<RailPreset::PresetIntersection>& connections);
  int LastPresetEnterings() const;
  int LastPresetExits() const;
  void GenerateStraightPreset(int height);
  // Lays one preset after the last; true when it was laid.
  bool GeneratePreset(const host::Template& t);
  void FindCollaborators();
  void CountWorldSizes();

  bool initialised_ = false;
};
