#pragma once
// An alternative line builder: after the last preset's exits it either lays a straight (or, on
// two or three rails, an r2x / r3x preset half of the time) or draws a preset by its entering
// layout from the worlds reached so far, and it opens every world with that world's intro. The
// straight chance depends on the train and falls as the time factor rises. The controller does
// not drive it: a scene that uses it calls Reset and GenerateTransition itself.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/World/Level/PersistentLevel.h"
#include "Scripts/World/Level/RailPreset.h"

class BackgroundGenerator;
class Logic;

class LevelGeneratorProgressive : public host::Component {
  BOGIE_COMPONENT(LevelGeneratorProgressive)
 public:
  float generationRadius = 25;  ///< how far ahead of the camera the line reaches, before the speed term

  host::Ref<PersistentLevel> presets;
  host::Ref<Logic> l;
  host::Ref<RailPreset> lastPreset;
  bool firstTime = true;
  host::Ref<BackgroundGenerator> back;
  /// [library entry][entering code]: the length of the entry's list p1x, p2x, p3x or p3ox, flattened.
  std::vector<int> _w;

  static constexpr float EASY_STRAIGHT = 0.5f, NORMAL_STRAIGHT = 0.25f, HARD_STRAIGHT = 0.125f;
  static constexpr float STRAIGHT_TIME_CEILING = 1.5f;
  static constexpr float ROUTE_SHARE = 0.5f;  ///< share of r2x / r3x presets in the straight branch

  void Fields(host::FieldVisitor& f) override { f("generationRadius", generationRadius); }
  void Awake() override;
  void Start() override;
  void Update() override;

  /// The starting preset (tag "Start") becomes the last preset of the line.
  void Reset();
  /// Lays the transition into world `nextWorld` at once; the next step lays that world's intro.
  void GenerateTransition(int nextWorld);
  /// The chance of the straight branch for the controller's mode and time.
  float StraightChance() const;
  /// The template a generation step lays after `last` (a draw; empty when there is none).
  host::Template ChooseAfter(const RailPreset& last);
  /// One generation step; false when it had nothing to lay.
  bool GenerateNextPreset();

 private:
  host::Template GetRandomPreset(int ins);
  bool GeneratePreset(const host::Template& t);
  void FindCollaborators();

  bool initialised_ = false;
};
