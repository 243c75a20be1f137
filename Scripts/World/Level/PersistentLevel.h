#pragma once
// The preset library the level generators draw from, kept on the controller's object across
// scene loads: tiers of presets by entering and exit layout, converters, straights and intros.
// It is filled from a library file of compact presets (docs/presets.md) or set directly.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/World/Level/ConnectionCode.h"
#include "Scripts/World/Level/PresetSource.h"
#include "Scripts/World/Level/TemplateSetCodec.h"

class PersistentLevel : public host::Component {
  BOGIE_COMPONENT(PersistentLevel)
 public:
  /// One tier of presets.
  struct WorldPresets {
    host::Template tutorial;  ///< opening preset of the tier, may be empty
    /// By entering layout (connection codes 0-3): p1x, p2x, p3x, p3ox.
    std::array<std::vector<host::Template>, 4> byEntering;
    /// By entering and exit layout: groups[e][x] is p<E>x<X>.
    std::array<std::array<std::vector<host::Template>, 4>, 4> groups;

    /// The group p<E>x<X> for connection codes e and x (0-3).
    std::vector<host::Template>& Group(int e, int x) { return groups[static_cast<size_t>(e)][static_cast<size_t>(x)]; }
    const std::vector<host::Template>& Group(int e, int x) const {
      return groups[static_cast<size_t>(e)][static_cast<size_t>(x)];
    }
    /// The list of one field name ("p1x", "p2x3o", ...), or null for another name.
    std::vector<host::Template>* ListNamed(const std::string& name);
    /// Calls f(name, member) for the tutorial and every list.
    template <class F>
    static void Each(WorldPresets& w, F&& f);
  };

  std::string library;                  ///< library file under Content/ (e.g. "Presets/library"); empty: fields set directly
  std::vector<WorldPresets> world;      ///< tiers: train × 3 + world
  WorldPresets mutaters;                ///< converters back to one rail: p2x[0], p3x[0], p3ox[0]
  std::vector<host::Template> r2x, r3x; ///< two- and three-rail presets for the progressive generator
  host::Template s1, s2, s3, s3o;       ///< straight presets of the four layouts
  host::Template w0intro, w1intro, w2intro;  ///< world openings of the progressive generator

  void Fields(host::FieldVisitor& f) override;
  void Awake() override;

  /// Fills the library from a library file (Content/NAME.json); throws ContentError naming the fault.
  void LoadLibrary(const std::string& name);

 private:
  std::vector<std::unique_ptr<PresetSource>> sources_;  // the presets of the library file, built when first laid
};

/// A tier in content: { "tutorial": NAME, "p1x": [NAME...], "p1x1": [...], ... }.
template <>
struct host::Codec<PersistentLevel::WorldPresets> : TemplateSetCodec<PersistentLevel::WorldPresets> {
  static const FieldCodec& Get() {
    static const Codec c;
    return c;
  }
};

template <class F>
void PersistentLevel::WorldPresets::Each(WorldPresets& w, F&& f) {
  f("tutorial", w.tutorial);
  for (int e = 0; e < 4; ++e) {
    const std::string enter = "p" + ConnectionSuffix(e) + "x";
    f(enter, w.byEntering[static_cast<size_t>(e)]);
    for (int x = 0; x < 4; ++x) f(enter + ConnectionSuffix(x), w.Group(e, x));
  }
}
