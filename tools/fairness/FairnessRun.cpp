#include "tools/fairness/FairnessRun.h"

#include <cmath>
#include <memory>

#include "App/GameSetup.h"
#include "App/HeadlessBackend.h"
#include "App/Registration.h"
#include "Host/Core/ContentError.h"
#include "Scripts/Autopilot/Autopilot.h"
#include "Scripts/Logic.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/World/Level/RailPreset.h"

namespace {
// A run that has not ended after this many frames past its expected end has stalled.
constexpr int64_t kSlackFrames = 600;

// The presets from a little behind the train's back to a little ahead of the place.
std::vector<std::string> PresetsAround(host::Runtime& rt, float x) {
  std::vector<std::string> out;
  host::GameObject* level = rt.FindWithTag("Level");
  if (!level) return out;
  // A preset's width counts columns, and the level's x scale is the length of one column in world
  // units.
  const float column = level->transform().lossyScale().x;
  for (const host::Transform* c : level->transform().children()) {
    const RailPreset* p = c->gameObject().GetComponent<RailPreset>();
    if (!p) continue;
    const float from = c->position().x, to = from + p->width * column;
    // Keeps every preset that overlaps the stretch: for x = 50 that is 44 to 53, and one that ends
    // exactly at 44 still counts.
    if (to < x - 6 || from > x + 3) continue;
    std::string name = c->gameObject().name();
    if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    out.push_back(name);
  }
  return out;
}
}  // namespace

nlohmann::json RunResult::ToJson() const {
  return {{"train", spec.train}, {"world", spec.world}, {"seed", spec.seed}, {"until", spec.until},
          {"time", time}, {"survived", survived}, {"cause", cause}, {"x", x}, {"y", y}, {"frames", frames},
          {"unfair", unfair}, {"stuckTime", stuckTime}, {"stuckX", stuckX}, {"presets", presets}, {"error", error}};
}

// at() throws on a missing key, so a field added here must be added to ToJson too. The content
// folder is not carried and comes back empty.
RunResult RunResult::FromJson(const nlohmann::json& j) {
  RunResult r;
  r.spec.train = j.at("train");
  r.spec.world = j.at("world");
  r.spec.seed = j.at("seed");
  r.spec.until = j.at("until");
  r.time = j.at("time");
  r.survived = j.at("survived");
  r.cause = j.at("cause");
  r.x = j.at("x");
  r.y = j.at("y");
  r.frames = j.at("frames");
  r.unfair = j.at("unfair");
  r.stuckTime = j.at("stuckTime");
  r.stuckX = j.at("stuckX");
  r.presets = j.at("presets").get<std::vector<std::string>>();
  r.error = j.at("error");
  return r;
}

std::string RunResult::Command(int64_t upTo) const {
  return "bogie-drift --headless --scene 3 --train " + std::to_string(spec.train) + " --world " +
         std::to_string(spec.world) + " --seed " + std::to_string(spec.seed) + " --autopilot --frames " +
         std::to_string(upTo) + " --data-dir DIR";
}

RunResult PlayRun(const RunSpec& spec) {
  RunResult result;
  result.spec = spec;
  RegisterAllComponents();
  Options options;
  options.headless = true;
  options.scene = std::to_string(SceneIndex::game);
  options.train = spec.train;
  options.world = spec.world;
  options.seed = spec.seed;
  options.seedGiven = true;
  options.autopilot = true;
  HeadlessBackend backend;
  host::RuntimeDef def;
  const std::string content = spec.contentDir.empty() ? std::string(BOGIE_CONTENT_DIR) : spec.contentDir;
  // Without a data folder the check keeps nothing of the runs it plays: no progress, no replay.
  if (!GameRuntimeDef(options, content, backend, def, result.error)) return result;
  try {
    host::Runtime rt(def);
    rt.log().SetEcho(false);
    if (!AttachGameSystems(rt, options, backend, result.error)) return result;
    rt.LoadSceneNow(SceneIndex::game);
    Logic* l = Logic::Find(rt);
    if (!l) {
      result.error = "the game scene has no controller";
      return result;
    }
    const int64_t expected = static_cast<int64_t>(std::ceil((spec.until - l->clock().time()) * 60));
    while (l->clock().state() == Logic::GameState::Playing && l->clock().time() < spec.until && result.frames < expected + kSlackFrames) {
      rt.Frame(backend.BeginFrame(rt));
      ++result.frames;
    }
    result.time = l->clock().time();
    result.survived = l->clock().time() >= spec.until;
    const nlohmann::json report = rt.Report();
    if (l->clock().state() == Logic::GameState::Lost) {
      const auto& last = report.at("lastRun");
      result.cause = last.at("cause");
      result.x = last.at("x");
      result.y = last.at("y");
      result.presets = PresetsAround(rt, result.x);
    } else if (!result.survived) {
      result.error = "the run neither ended nor reached its end";
    }
    if (const Autopilot* a = rt.FindObjectOfType<Autopilot>(); a && !result.cause.empty()) {
      const Autopilot::Record& r = a->record();
      result.unfair = r.stuck && r.stuckOnPlan;
      result.stuckTime = r.stuck ? r.stuckTime : -1;
      result.stuckX = r.stuckAt.x;
    }
  } catch (const host::ContentError& e) {
    result.error = e.what();
  }
  return result;
}
