#pragma once
// What the three line generators share: the line they extend (the last preset laid), the
// controller, the preset library, the frame loop that keeps the line ahead of the camera, Reset
// and the world transition. Each generator brings its own step.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Random.h"
#include "Host/Core/Template.h"
#include "Scripts/World/Level/PersistentLevel.h"
#include "Scripts/World/Level/RailPreset.h"

class BackgroundGenerator;
class Logic;

class LineGenerator : public host::Component {
 public:
  float generationRadius = 25;  ///< how far ahead of the camera the line reaches, before the speed term

  host::Ref<PersistentLevel> presets;  ///< the controller's preset library (not read by a generator of its own presets)
  host::Ref<Logic> l;
  host::Ref<RailPreset> lastPreset;
  host::Ref<BackgroundGenerator> back;
  bool firstTime = true;  ///< the next step lays the opening

  static constexpr float ROUTE_SHARE = 0.5f;  ///< share of r2x / r3x presets in the straight branch

  void Fields(host::FieldVisitor& f) override { f("generationRadius", generationRadius); }
  void Awake() override;
  void Start() override;
  void Update() override;

  /// The starting preset (tag "Start") becomes the last preset of the line.
  void Reset();
  /// Lays the transition into world `nextWorld` at once; the next step lays that world's opening.
  void GenerateTransition(int nextWorld);
  /// One generation step; false when it had nothing to lay.
  virtual bool GenerateNextPreset() = 0;

 protected:
  /// How a generator finds and lays its line.
  struct LineGeneratorDef {
    /// Draws from the controller's library: waits for it, reaches 2 × the speed factor further, drives
    /// the background generator on its own object and re-checks the camera's row. Otherwise the
    /// generator's own presets, at a fixed reach, beside the background generator tagged "Background".
    bool fromLibrary = true;
  };
  explicit LineGenerator(const LineGeneratorDef& def) : def_(def) {}

  /// Lays `t` after the last preset, which it becomes; true when laid.
  bool Lay(const host::Template& t);
  /// `base` × (`ceiling` − the controller's time factor): falls as the run speeds up, nothing from `ceiling` on.
  float FallingChance(float base, float ceiling) const;
  /// The value of the controller's train: `easy`, `normal` or `hard`.
  float ByTrain(float easy, float normal, float hard) const;

  /// The pick after `last`'s exits: with chance `p` the straight branch of `set` (its s1, s2, s3,
  /// s3o; on two adjacent or three rails one of its r2x / r3x routes ROUTE_SHARE of the time),
  /// otherwise `draw(code)` of the exits' connection code. Empty for exits of another count.
  template <class Set, class Draw>
  host::Template ChooseAfterExits(const RailPreset& last, float p, const Set& set, Draw&& draw);

  /// A uniform draw from `list`; empty for an empty list.
  host::Template Element(const std::vector<host::Template>& list);

 private:
  host::Random& random() const;
  void FindCollaborators();

  LineGeneratorDef def_;
  bool initialised_ = false;
};

template <class Set, class Draw>
host::Template LineGenerator::ChooseAfterExits(const RailPreset& last, float p, const Set& set, Draw&& draw) {
  host::Random& dice = random();
  const auto& ex = last.exits;
  if (ex.size() == 3) {
    const float r = dice.Value();
    if (r >= p) return draw(2);
    return r / p < ROUTE_SHARE ? Element(set.r3x) : set.s3;
  }
  if (ex.size() == 2) {
    const float d = ex[1].height - ex[0].height;
    const float r = dice.Value();
    if (d != 1) return r < p ? set.s3o : draw(3);
    if (r >= p) return draw(1);
    return r / p < ROUTE_SHARE ? Element(set.r2x) : set.s2;
  }
  if (ex.size() == 1) return dice.Value() < p ? set.s1 : draw(0);
  return {};
}
