#include "Host/Animation/AnimatorController.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "Host/Core/Assets.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/ContentFile.h"
#include "Host/Core/ContentValue.h"
#include "Host/Video/Sprite.h"

namespace host {
namespace {

using Controller = AnimatorController;
using json = nlohmann::json;

Controller::Parameter ReadParameter(const std::string& name, const ContentValue& p) {
  if (!p.json().is_object() || !p.Has("type") || !p.json()["type"].is_string())
    p.Fail("expected { \"type\": ..., \"default\": ... }");
  Controller::Parameter param;
  param.name = name;
  const std::string type = p.json()["type"].get<std::string>();
  if (type == "bool") param.type = Controller::ParameterType::Bool;
  else if (type == "int") param.type = Controller::ParameterType::Int;
  else if (type == "trigger") param.type = Controller::ParameterType::Trigger;
  else p.Fail("unknown type \"" + type + "\" (bool, int or trigger)");
  if (p.Has("default")) {
    const auto& d = p.json()["default"];
    // The default must match the declared type exactly: 1 is refused for a bool. A trigger matches
    // neither branch, so giving it any default is an error and it starts lowered.
    if (param.type == Controller::ParameterType::Int && d.is_number_integer()) param.defaultValue = p["default"].Int();
    else if (param.type == Controller::ParameterType::Bool && d.is_boolean()) param.defaultValue = d.get<bool>() ? 1 : 0;
    else p.Fail("the default " + Shown(d) + " does not suit a " + type);
  }
  return param;
}

Controller::State ReadState(Runtime& runtime, const std::string& name, const ContentValue& s) {
  if (!s.json().is_object()) s.Fail("expected an object");
  Controller::State state;
  state.name = name;
  if (s.Has("frames")) {
    if (!s.json()["frames"].is_array()) s.Fail("\"frames\" must be a list of sprite names");
    for (const auto& f : s.json()["frames"]) {
      if (!f.is_string()) s.Fail("\"frames\" must be a list of sprite names, not " + Shown(f));
      if (f.get<std::string>().empty()) {
        state.frames.push_back(nullptr);
        continue;
      }
      std::string error;
      const Sprite* sprite = AssetLibrary<Sprite>::Find(runtime, f.get<std::string>(), error);
      if (!sprite) s.Fail(error);
      state.frames.push_back(sprite);
    }
  }
  if (s.Has("frameRate")) {
    state.frameRate = s["frameRate"].Float();
    if (state.frameRate <= 0) s.Fail("\"frameRate\" must be a positive number");
  }
  if (s.Has("loop")) state.loop = s["loop"].Flag();
  if (s.Has("color")) {
    const ContentValue color = s["color"];
    if (!color.json().is_array() || color.json().size() != 4) s.Fail("\"color\" must be [r, g, b, a] in 0..1");
    const auto n = color.Floats(4);
    state.color = Color{n[0], n[1], n[2], n[3]};
  }
  if (s.Has("active")) {
    if (!s.json()["active"].is_object()) s.Fail("\"active\" must be { CHILD_PATH: true | false }");
    for (const auto& [path, on] : s["active"].Members()) state.active.emplace_back(path, on.Flag());
  }
  if (s.Has("position")) {
    if (!s.json()["position"].is_array() || s.json()["position"].size() != 2) s.Fail("\"position\" must be [X, Y]");
    state.position = s["position"].Pair();
  }
  if (s.Has("glide")) {
    state.glide = s["glide"].Float();
    if (state.glide < 0) s.Fail("\"glide\" must be seconds, 0 or more");
  }
  return state;
}

// [PARAMETER] for a trigger, [PARAMETER, true|false] for a bool, [PARAMETER, OP, NUMBER] for an int.
Controller::Condition ReadCondition(const ContentValue& cond, const Controller& c, const ContentValue& at) {
  const json& k = cond.json();
  if (!k.is_array() || k.empty() || !k[0].is_string())
    at.Fail("a condition must be [PARAMETER], [PARAMETER, true|false] or [PARAMETER, \"==\"|\"!=\"|\">\"|\"<\", NUMBER]");
  Controller::Condition out;
  // Stored as an index so that the check made every frame needs no name lookup; it stays valid
  // because parameters are not added once transitions are being read.
  out.parameter = c.ParameterIndex(k[0].get<std::string>());
  if (out.parameter < 0) at.Fail("the condition names no parameter: " + Shown(k[0]));
  const Controller::ParameterType type = c.parameters()[static_cast<size_t>(out.parameter)].type;
  using Test = Controller::Test;
  // The parameter's type decides which shape is accepted. For an int, ["coins", ">", 3] becomes
  // Greater with value 3, while ["coins"] or ["coins", true] falls through to the error.
  if (type == Controller::ParameterType::Trigger && k.size() == 1) {
    out.test = Test::Triggered;
  } else if (type == Controller::ParameterType::Bool && k.size() == 2 && k[1].is_boolean()) {
    out.test = k[1].get<bool>() ? Test::IsTrue : Test::IsFalse;
  } else if (type == Controller::ParameterType::Int && k.size() == 3 && k[1].is_string() && k[2].is_number_integer()) {
    const std::string op = k[1].get<std::string>();
    out.value = cond[2].Int();
    if (op == "==") out.test = Test::Equals;
    else if (op == "!=") out.test = Test::NotEquals;
    else if (op == ">") out.test = Test::Greater;
    else if (op == "<") out.test = Test::Less;
    else at.Fail("unknown comparison \"" + op + "\" (==, !=, > or <)");
  } else {
    at.Fail("the condition " + Shown(k) + " does not suit the parameter's type");
  }
  return out;
}

Controller::Transition ReadTransition(const ContentValue& t, const Controller& c) {
  const json& j = t.json();
  if (!j.is_object() || !j.contains("from") || !j.contains("to") || !j["from"].is_string() || !j["to"].is_string())
    t.Fail("expected { \"from\": STATE | \"any\", \"to\": STATE, \"when\": [...] }");
  Controller::Transition tr;
  const std::string from = j["from"].get<std::string>();
  // The word "any" is taken before the state lookup, so a state of that name could be a target but
  // never a source.
  tr.from = from == "any" ? -1 : c.StateIndex(from);
  if (from != "any" && tr.from < 0) t.Fail("\"from\" names no state: \"" + from + "\"");
  tr.to = c.StateIndex(j["to"].get<std::string>());
  if (tr.to < 0) t.Fail("\"to\" names no state: " + Shown(j["to"]));
  if (t.Has("afterEnd")) tr.afterEnd = t["afterEnd"].Flag();
  // Without this list the transition has no conditions and holds as soon as its source state
  // allows, or at the end of the animation if afterEnd is set.
  if (t.Has("when")) {
    if (!j["when"].is_array()) t.Fail("\"when\" must be a list of conditions");
    for (const ContentValue& cond : t["when"].Items()) tr.conditions.push_back(ReadCondition(cond, c, t));
  }
  return tr;
}

}  // namespace

// A linear search that returns the first match; the index is also the parameter's slot in an
// animator's value list, so the order must not change after loading.
int AnimatorController::ParameterIndex(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndex(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorController AnimatorController::Parse(Runtime& runtime, const std::string& text, const std::string& file) {
  return Read(runtime, ParseContent(text, file), file);
}

AnimatorController AnimatorController::Read(Runtime& runtime, const nlohmann::json& j, const std::string& file) {
  const ContentValue root(j, file);
  if (!j.is_object()) root.At("top level").Fail("expected { \"parameters\", \"states\", \"start\", \"transitions\" }");
  AnimatorController c;
  c.name_ = std::filesystem::path(file).stem().string();
  if (root.Has("parameters")) {
    if (!j["parameters"].is_object())
      root.At("parameters").Fail("expected { NAME: { \"type\": \"bool\" | \"int\" | \"trigger\" } }");
    for (const auto& [name, p] : root["parameters"].Members())
      c.parameters_.push_back(ReadParameter(name, p.At("parameter \"" + name + "\"")));
  }
  if (!root.Has("states") || !j["states"].is_object() || j["states"].empty())
    root.At("states").Fail("expected at least one state: { NAME: { \"frames\": [SPRITE, ...], \"frameRate\", \"loop\" } }");
  for (const auto& [name, s] : root["states"].Members()) c.states_.push_back(ReadState(runtime, name, s.At("state \"" + name + "\"")));
  if (root.Has("start")) {
    if (!j["start"].is_string() || c.StateIndex(j["start"].get<std::string>()) < 0)
      root.At("start").Fail("names no state: " + Shown(j["start"]));
    c.start_ = c.StateIndex(j["start"].get<std::string>());
  }
  if (root.Has("transitions")) {
    if (!j["transitions"].is_array()) root.At("transitions").Fail("expected a list");
    for (const ContentValue& t : root["transitions"].Items()) c.transitions_.push_back(ReadTransition(t, c));
  }
  return c;
}

const AnimatorController* AnimatorController::Find(Runtime& runtime, const std::string& contentDir,
                                                  const std::string& name, std::string& error) {
  static std::map<std::string, std::unique_ptr<AnimatorController>> loaded;
  const std::string file = contentDir + "/Animations/" + name + ".json";
  if (const auto it = loaded.find(file); it != loaded.end()) return it->second.get();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = "there is no animation controller \"" + name + "\" (" + file + ")";
    return nullptr;
  }
  try {
    auto c = std::make_unique<AnimatorController>(Read(runtime, ReadContentFile(file), file));
    return (loaded[file] = std::move(c)).get();
  } catch (const ContentError& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace host
