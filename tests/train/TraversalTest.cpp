// Every preset of the library, driven by a headless train along every way the player can choose
// on it, at the slowest and the fastest speed factor: the train reaches an exit on its rails or
// crashes at a hazard; it never leaves its joint line, is torn apart, rolls back or stalls
// without a hazard; and from every entering rail, however its switches were set when it was
// laid, some choice of ways reaches an exit.

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Host/Core/Runtime.h"
#include "Host/Physics/SliderJoint2D.h"
#include "Scripts/Train/JointLines.h"
#include "Scripts/Train/KillOnTrigger.h"
#include "Scripts/Train/Movement.h"
#include "Scripts/World/Level/Rail.h"
#include "Scripts/World/Level/PersistentLevel.h"
#include "Scripts/World/Level/RailPreset.h"
#include "tests/train/GameSceneFixture.h"

namespace {

constexpr float kColumn = 2.25f, kRow = 1.8125f;
constexpr float kPresetX = 4;  // columns: the preset under test follows the 4-column starting preset

struct Outcome {
  bool reached = false;
  std::string cause;       // the run report's cause when it crashed
  std::string fault;       // what went wrong, empty when nothing did
  int choicesMet = 0;      // switch pieces with a choice the bogie that met more of them took
  float x = 0, y = 0;      // where it ended
};

bool IsChoice(const Rail& r) {
  using T = Rail::RailType;
  return !r.onePass && (r.type == T::up || r.type == T::down || r.type == T::three || r.type == T::open);
}

class Traversal : public GameScene {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(BOGIE_CONTENT_DIR "/Scenes/game.json");
    scene_ = nlohmann::json::parse(in);
    nlohmann::json kept = nlohmann::json::array();
    for (auto& o : scene_["objects"]) {
      const std::string name = o["name"];
      if (name == "Level") o["components"] = nlohmann::json::array();  // no generator: the test lays the line
      if (name == "Level" || name == "Train" || name == "Player" || name == "Back" || name == "Main Camera")
        kept.push_back(o);
    }
    scene_["objects"] = kept;
  }

  /// A runtime with the game scene loaded and the controller, which stays from run to run as in
  /// the game: every run after the first is a fresh load of the scene, as a restart is.
  void Boot() {
    rt = MakeGameRuntime(host::RuntimeDef{});
    nlohmann::json first = scene_;
    first["objects"].push_back({{"name", "Logic"}, {"template", "Logic"}});
    rt->LoadSceneFromJson(first, "traversal", 3);
  }

  /// Every preset template of the library, by name, as the current runtime built them.
  std::map<std::string, host::Template> Presets() {
    auto& lib = *Logic::Find(*rt)->gameObject().GetComponent<PersistentLevel>();
    std::map<std::string, host::Template> all;
    const auto add = [&](const host::Template& t) {
      if (t) all[t.name] = t;
    };
    const auto each = [&](const std::string&, auto& member) {
      if constexpr (std::is_same_v<std::decay_t<decltype(member)>, host::Template>) add(member);
      else for (const host::Template& t : member) add(t);
    };
    for (auto& tier : lib.world) PersistentLevel::WorldPresets::Each(tier, each);
    PersistentLevel::WorldPresets::Each(lib.mutaters, each);
    for (const auto& t : lib.r2x) add(t);
    for (const auto& t : lib.r3x) add(t);
    for (const auto* t : {&lib.s1, &lib.s2, &lib.s3, &lib.s3o, &lib.w0intro, &lib.w1intro, &lib.w2intro}) add(*t);
    return all;
  }

  /// The pieces whose way depends on how they are set (one-pass and open switches), in the
  /// preset's order, each with the ways it may be set to when the preset is laid.
  static std::vector<std::pair<Rail*, std::vector<int>>> SetPieces(const host::GameObject& preset) {
    std::vector<std::pair<Rail*, std::vector<int>>> out;
    for (Rail* r : preset.GetComponentsInChildren<Rail>(true)) {
      using T = Rail::RailType;
      if (!r->onePass && r->type != T::open) continue;
      std::vector<int> ways{-1, 0, 1};
      if (r->type == T::open || r->type == T::three) ways = {-1, 1};
      if (r->onePass && r->type == T::up) ways = {0, 1};
      if (r->onePass && r->type == T::down) ways = {-1, 0};
      out.emplace_back(r, ways);
    }
    return out;
  }

  /// Lays the preset after the starting one so that entering rail `entering` continues the start's
  /// rail, its switches set to `setWays`, and plain rail past each exit.
  void Lay(const std::string& name, int entering, const std::vector<int>& setWays) {
    host::GameObject& level = *rt->FindWithTag("Level");
    host::GameObject& tmpl = *Presets().at(name).Root();
    const RailPreset& def = *tmpl.GetComponent<RailPreset>();
    const float y0 = -def.enterings[static_cast<size_t>(entering)].height;
    host::GameObject* p = rt->Instantiate(tmpl, &level.transform());
    p->transform().SetLocalPosition({kPresetX, y0, 0});
    const auto set = SetPieces(*p);
    for (size_t i = 0; i < set.size() && i < setWays.size(); ++i) {
      set[i].first->fixedState = true;
      set[i].first->passState = setWays[i];
    }
    host::GameObject& piece = rt->LoadTemplate("Rails/Piece");
    for (const auto& exit : def.exits)
      for (float c = 0.5f; c < 14; c += 1.0f) {
        host::GameObject* r = rt->Instantiate(piece, &level.transform());
        r->transform().SetLocalPosition({kPresetX + def.width + c, y0 + exit.height, 0});
        r->transform().SetLocalScale({1 / kColumn, 1 / kRow, 1});
      }
    endX_ = (kPresetX + def.width + 6) * kColumn;
  }

  /// Distance of a bogie from the line its joint holds it on.
  static float OffLine(const Movement& m) {
    const host::SliderJoint2D& j = *m.slider;
    const host::Vec3 p = m.transform().position();
    const float a = j.angle * 3.14159265f / 180;
    return std::fabs((p.x - j.anchor.x) * std::sin(a) - (p.y - j.anchor.y) * std::cos(a));
  }

  /// Drives the train through `name` from rail `entering`. The front bogie takes `choices` at
  /// the switches it meets, one after another; the back one the same, or none when `drift`.
  Outcome Run(const std::string& name, int entering, const std::vector<int>& setWays, float factor,
              const std::vector<int>& choices, bool drift) {
    rt->LoadSceneFromJson(scene_, "traversal", 3);
    Logic& l = logic();
    const bool fast = factor > 1;
    l.clock().SetMode(fast ? Logic::Mode::Hard : Logic::Mode::Easy);
    // The slowest run keeps the time factor at 1; the fastest starts past its cap, in the last world.
    if (fast) {
      l.clock().SetTime(1000);
      l.clock().SetWorld(3);
      l.clock().SetSelectedWorld(3);
    } else {
      l.worldTime = 1e9f;
    }
    Lay(name, entering, setWays);
    Movement& front = *rt->Find("Player")->GetComponent<Movement>();
    Movement& back = *rt->Find("Back")->GetComponent<Movement>();
    const std::array<Movement*, 2> bogies{&front, &back};
    // A bogie holds its request for a switch piece until it is past the piece's late-switch
    // window, so that each choice picks a way rather than making a late switch.
    std::array<int, 2> taken{0, 0}, met{0, 0};
    std::array<const Rail*, 2> seen{nullptr, nullptr};
    std::array<float, 2> windowEnd{-1e9f, -1e9f};
    std::array<int, 2> offLine{0, 0};
    Outcome out;
    int still = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
      for (size_t i = 0; i < 2; ++i) {
        const size_t k = static_cast<size_t>(taken[i]);
        const int request = k < choices.size() && !(drift && i == 1) ? choices[k] : 0;
        (i == 0 ? Control::requests(*rt).frontState : Control::requests(*rt).backState) = request;
      }
      rt->Frame(1.0 / 60);
      if (frame == 0) {
        EXPECT_NEAR(l.GetSpeedFactor(), factor, 1e-3f);
      }
      for (size_t i = 0; i < 2; ++i) {
        const Rail* r = bogies[i]->currentRail.get();
        const float x = bogies[i]->transform().position().x;
        if (r && r != seen[i]) {
          seen[i] = r;
          if (IsChoice(*r)) {
            windowEnd[i] = r->transform().position().x + JointLines::kLateAfter;
            ++met[i];
          }
        }
        if (x >= windowEnd[i] && windowEnd[i] > -1e9f) {
          ++taken[i];
          windowEnd[i] = -1e9f;
        }
      }
      const host::Vec3 at = front.transform().position();
      out.x = at.x;
      out.y = at.y;
      if (l.clock().state() == Logic::GameState::Lost) {
        out.cause = rt->Report()["lastRun"]["cause"];
        break;
      }
      // The joint pulls a bogie onto a newly aimed line within a few steps; one that stays off
      // its line ran past the joint's limit or was never given the line it runs on.
      for (size_t i = 0; i < 2; ++i) {
        offLine[i] = OffLine(*bogies[i]) > 0.1f ? offLine[i] + 1 : 0;
        if (offLine[i] > 6 && out.fault.empty()) out.fault = std::string(i ? "back" : "front") + " bogie left its joint line";
      }
      if (at.x > endX_) {
        out.reached = true;
        break;
      }
      still = std::fabs(front.OwnRb()->velocity().x) < 0.5f ? still + 1 : 0;
      if (still > 60) {
        out.fault = "the train stopped";
        break;
      }
    }
    out.choicesMet = std::max(met[0], met[1]);
    if (!out.reached && out.cause.empty() && out.fault.empty()) out.fault = "no exit within 40 s";
    if (!out.cause.empty() && out.cause != "hazard" && out.cause != "body") out.fault = "crashed: " + out.cause;
    if (!out.cause.empty() && out.fault.empty() && !NearHazard()) out.fault = "crashed away from any hazard";
    return out;
  }

  bool NearHazard() {
    for (const auto& o : rt->objects())
      if (o->GetComponent<KillOnTrigger>()) {
        const host::Vec3 h = o->transform().position();
        for (const char* b : {"Player", "Back"}) {
          const host::Vec3 p = rt->Find(b)->transform().position();
          if (std::hypot(p.x - h.x, p.y - h.y) < 3.5f) return true;
        }
      }
    return false;
  }

  static std::string Describe(const std::vector<int>& c) {
    std::ostringstream s;
    for (int v : c) s << (v > 0 ? "up " : v < 0 ? "down " : "none ");
    return s.str();
  }

  void DriveEveryPreset(float factor);

  static nlohmann::json scene_;
  float endX_ = 0;
};

nlohmann::json Traversal::scene_;

// For each entering rail and each way its switches may be set to when laid: every sequence of
// ways the bogies can choose at the switches they meet, the back bogie choosing the same as the
// front or holding no key (drifting apart); at least one way with both together reaches an exit.
void Traversal::DriveEveryPreset(float factor) {
  Boot();
  struct Case {
    size_t enterings;
    std::vector<std::vector<int>> setWays;  // every combination of the set pieces' ways
  };
  std::map<std::string, Case> library;
  for (const auto& [name, t] : Presets()) {
    Case c{t.Root()->GetComponent<RailPreset>()->enterings.size(), {{}}};
    for (const auto& [rail, ways] : SetPieces(*t.Root())) {
      std::vector<std::vector<int>> grown;
      for (const auto& prefix : c.setWays)
        for (int w : ways) {
          grown.push_back(prefix);
          grown.back().push_back(w);
        }
      c.setWays = grown;
    }
    library[name] = c;
  }
  ASSERT_GT(library.size(), 100u);
  for (const auto& [name, c] : library) {
    for (int e = 0; e < static_cast<int>(c.enterings); ++e) {
      for (const auto& set : c.setWays) {
        const std::string what = name + " entering " + std::to_string(e) + " set " + Describe(set) + "at " +
                                 std::to_string(factor);
        bool passable = false;
        std::string tried;
        std::vector<std::vector<int>> pending{{}};
        while (!pending.empty()) {
          const std::vector<int> choices = pending.back();
          pending.pop_back();
          for (const bool drift : {false, true}) {
            const Outcome o = Run(name, e, set, factor, choices, drift);
            EXPECT_TRUE(o.fault.empty()) << what << ", ways " << Describe(choices) << (drift ? "(back none)" : "")
                                         << ": " << o.fault << " at (" << o.x << ", " << o.y << ")";
            if (drift) continue;
            passable = passable || o.reached;
            tried += "\n  " + Describe(choices) + "-> " + (o.reached ? "exit" : o.cause) + " at (" +
                     std::to_string(o.x) + ", " + std::to_string(o.y) + ")";
            for (size_t j = choices.size(); j < static_cast<size_t>(o.choicesMet); ++j)
              for (int v : {-1, 1}) {
                std::vector<int> next = choices;
                next.resize(j, 0);
                next.push_back(v);
                pending.push_back(next);
              }
          }
        }
        EXPECT_TRUE(passable) << what << ": no way reaches an exit" << tried;
      }
    }
  }
}

TEST_F(Traversal, AtTheSlowestSpeedEveryWayEndsAtAnExitOrAHazard) { DriveEveryPreset(0.7f); }

TEST_F(Traversal, AtTheFastestSpeedEveryWayEndsAtAnExitOrAHazard) { DriveEveryPreset(5.12f); }

}  // namespace
