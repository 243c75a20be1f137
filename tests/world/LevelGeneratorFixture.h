#pragma once
// A preset library of small stand-in presets (one per group and tier, named after it), and a way
// to start a level generator on it the way the game scene does.

#include <string>

#include "Scripts/World/Level/ConnectionCode.h"
#include "Scripts/World/Level/LevelPlacement.h"
#include "tests/world/LevelFixture.h"

class LevelGeneratorFixture : public LevelFixture {
 protected:
  /// Rail heights of a layout code: one rail, two adjacent, three, two rails two apart.
  static std::vector<float> Heights(int code) {
    switch (code) {
      case 1: return {0, 1};
      case 2: return {0, 1, 2};
      case 3: return {0, 2};
      default: return {0};
    }
  }
  static std::string Suffix(int code) { return ConnectionSuffix(code); }

  /// Fills the library: `tiers` tiers with one preset in every group ("t<k>/p<E>x<X>") and a
  /// tutorial each, the straights, the converters, r2x / r3x and the intros.
  void FillLibrary(int tiers) {
    library->world.clear();
    for (int t = 0; t < tiers; ++t) {
      PersistentLevel::WorldPresets w;
      const std::string tier = "t" + std::to_string(t) + "/";
      w.tutorial = Preset(tier + "tutorial", {0}, {0});
      for (int e = 0; e < 4; ++e)
        for (int x = 0; x < 4; ++x) {
          const host::Template p = Preset(tier + "p" + Suffix(e) + "x" + Suffix(x), Heights(e), Heights(x));
          w.Group(e, x).push_back(p);
          w.byEntering[static_cast<size_t>(e)].push_back(p);
        }
      library->world.push_back(w);
    }
    library->s1 = Preset("s1", {0}, {0});
    library->s2 = Preset("s2", {0, 1}, {0, 1});
    library->s3 = Preset("s3", {0, 1, 2}, {0, 1, 2});
    library->s3o = Preset("s3o", {0, 2}, {0, 2});
    library->mutaters = {};
    library->mutaters.byEntering[1] = {Preset("to1from2", {0, 1}, {0})};
    library->mutaters.byEntering[2] = {Preset("to1from3", {0, 1, 2}, {1})};
    library->mutaters.byEntering[3] = {Preset("to1from3o", {0, 2}, {1})};
    library->r2x = {Preset("r2", {0, 1}, {0, 1})};
    library->r3x = {Preset("r3", {0, 1, 2}, {0, 1, 2})};
    library->w0intro = Preset("w0intro", {0}, {0});
    library->w1intro = Preset("w1intro", {0}, {0});
    library->w2intro = Preset("w2intro", {0}, {0});
  }

  /// Sets the controller's train, world and run clock.
  void Run(int mode, int world, float time = 0) {
    logic->clock().SetMode(static_cast<Logic::Mode>(mode));
    logic->clock().SetWorld(world);
    logic->clock().SetTime(time);
  }

  /// Puts the camera where the line's end is `ahead` units in front of it.
  void CameraBehindLineEnd(const RailPreset& last, float ahead) {
    camera->transform().SetPosition({last.ReferenceX() - ahead, 0, -10});
  }

  /// A preset of the given exit heights laid in the level's frame, as the line's last.
  RailPreset& Lay(const std::string& name, std::vector<float> enter, std::vector<float> exit) {
    host::GameObject* o = rt->Instantiate(*Preset(name, std::move(enter), std::move(exit)).root, &level->transform());
    return *o->GetComponent<RailPreset>();
  }
};
