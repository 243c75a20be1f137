#pragma once
// The simplest line builder: its own presets instead of the library, no worlds, tiers, intros or
// transitions; the next preset follows from the last preset's exits alone, with one straight
// chance that falls as the time factor rises, whatever the train.

#include <vector>

#include "Host/Core/Fields.h"
#include "Scripts/World/Level/LineGenerator.h"
#include "Scripts/World/Level/TemplateSetCodec.h"

class LevelGenerator : public LineGenerator {
  BOGIE_COMPONENT(LevelGenerator)
 public:
  /// The generator's own presets.
  struct PresetsHolder {
    std::vector<host::Template> p1x, p2x, p3x, p3ox;  ///< by entering layout
    std::vector<host::Template> r2x, r3x;             ///< drawn in the straight branch half of the time
    host::Template s1, s2, s3, s3o;                   ///< straights of the four layouts

    /// Calls f(name, member) for every member.
    template <class F>
    static void Each(PresetsHolder& h, F&& f) {
      f("p1x", h.p1x), f("p2x", h.p2x), f("p3x", h.p3x), f("p3ox", h.p3ox), f("r2x", h.r2x), f("r3x", h.r3x);
      f("s1", h.s1), f("s2", h.s2), f("s3", h.s3), f("s3o", h.s3o);
    }
  };

  PresetsHolder own;  ///< the presets it lays (the field "presets" in content)

  static constexpr float STRAIGHT_BASE = 0.5f;
  static constexpr float STRAIGHT_TIME_CEILING = 1.5f;

  LevelGenerator() : LineGenerator({.fromLibrary = false}) {}

  void Fields(host::FieldVisitor& f) override;

  /// The chance of the straight branch at the controller's time factor.
  float StraightChance() const;
  /// The template a generation step lays after `last` (a draw; empty when there is none).
  host::Template ChooseAfter(const RailPreset& last);
  bool GenerateNextPreset() override;
};

template <>
struct host::Codec<LevelGenerator::PresetsHolder> : TemplateSetCodec<LevelGenerator::PresetsHolder> {
  static const FieldCodec& Get() {
    static const Codec c;
    return c;
  }
};
