#include "Host/Animation/AnimatorController.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Host/Core/Assets.h"
#include "Host/Core/ContentError.h"
#include "Host/Video/Sprite.h"

namespace host {
namespace {

using json = nlohmann::json;

struct Reader {
  const std::string& file;
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ContentError(file + ": " + where + ": " + what);
  }
};

Color ReadColor(const json& v, const Reader& r, const std::string& where) {
  if (!v.is_array() || v.size() != 4) r.Fail(where, "\"color\" must be [r, g, b, a] in 0..1");
  for (const auto& c : v)
    if (!c.is_number()) r.Fail(where, "\"color\" must be [r, g, b, a] in 0..1");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

}  // namespace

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

AnimatorController AnimatorController::Parse(const std::string& text, const std::string& file) {
  const Reader r{file};
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {  // a number too large for a double is no parse_error
    throw ContentError(file + ": not valid JSON (" + e.what() + ")");
  }
  if (!j.is_object()) r.Fail("top level", "expected { \"parameters\", \"states\", \"start\", \"transitions\" }");
  AnimatorController c;
  c.name_ = std::filesystem::path(file).stem().string();

  if (j.contains("parameters")) {
    if (!j["parameters"].is_object()) r.Fail("parameters", "expected { NAME: { \"type\": \"bool\" | \"int\" | \"trigger\" } }");
    for (const auto& [name, p] : j["parameters"].items()) {
      const std::string where = "parameter \"" + name + "\"";
      if (!p.is_object() || !p.contains("type") || !p["type"].is_string()) r.Fail(where, "expected { \"type\": ..., \"default\": ... }");
      Parameter param;
      param.name = name;
      const std::string type = p["type"].get<std::string>();
      if (type == "bool") param.type = ParameterType::Bool;
      else if (type == "int") param.type = ParameterType::Int;
      else if (type == "trigger") param.type = ParameterType::Trigger;
      else r.Fail(where, "unknown type \"" + type + "\" (bool, int or trigger)");
      if (p.contains("default")) {
        const auto& d = p["default"];
        if (param.type == ParameterType::Int && d.is_number_integer()) param.defaultValue = d.get<int>();
        else if (param.type == ParameterType::Bool && d.is_boolean()) param.defaultValue = d.get<bool>() ? 1 : 0;
        else r.Fail(where, "the default " + d.dump() + " does not suit a " + type);
      }
      c.parameters_.push_back(param);
    }
  }

  if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
    r.Fail("states", "expected at least one state: { NAME: { \"frames\": [SPRITE, ...], \"frameRate\", \"loop\" } }");
  for (const auto& [name, s] : j["states"].items()) {
    const std::string where = "state \"" + name + "\"";
    if (!s.is_object()) r.Fail(where, "expected an object");
    State state;
    state.name = name;
    if (s.contains("frames")) {
      if (!s["frames"].is_array()) r.Fail(where, "\"frames\" must be a list of sprite names");
      for (const auto& f : s["frames"]) {
        if (!f.is_string()) r.Fail(where, "\"frames\" must be a list of sprite names, not " + f.dump());
        if (f.get<std::string>().empty()) {
          state.frames.push_back(nullptr);
          continue;
        }
        std::string error;
        const Sprite* sprite = AssetLibrary<Sprite>::Find(f.get<std::string>(), error);
        if (!sprite) r.Fail(where, error);
        state.frames.push_back(sprite);
      }
    }
    if (s.contains("frameRate")) {
      if (!s["frameRate"].is_number() || s["frameRate"].get<float>() <= 0) r.Fail(where, "\"frameRate\" must be a positive number");
      state.frameRate = s["frameRate"].get<float>();
    }
    if (s.contains("loop")) {
      if (!s["loop"].is_boolean()) r.Fail(where, "\"loop\" must be true or false");
      state.loop = s["loop"].get<bool>();
    }
    if (s.contains("color")) state.color = ReadColor(s["color"], r, where);
    if (s.contains("active")) {
      if (!s["active"].is_object()) r.Fail(where, "\"active\" must be { CHILD_PATH: true | false }");
      for (const auto& [path, on] : s["active"].items()) {
        if (!on.is_boolean()) r.Fail(where, "\"active\" values must be true or false");
        state.active.emplace_back(path, on.get<bool>());
      }
    }
    if (s.contains("position")) {
      const json& p = s["position"];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        r.Fail(where, "\"position\" must be [X, Y]");
      state.position = Vec2{p[0].get<float>(), p[1].get<float>()};
    }
    if (s.contains("glide")) {
      if (!s["glide"].is_number() || s["glide"].get<float>() < 0) r.Fail(where, "\"glide\" must be seconds, 0 or more");
      state.glide = s["glide"].get<float>();
    }
    c.states_.push_back(std::move(state));
  }
  if (j.contains("start")) {
    if (!j["start"].is_string() || c.StateIndex(j["start"].get<std::string>()) < 0)
      r.Fail("start", "names no state: " + j["start"].dump());
    c.start_ = c.StateIndex(j["start"].get<std::string>());
  }

  if (j.contains("transitions")) {
    if (!j["transitions"].is_array()) r.Fail("transitions", "expected a list");
    for (size_t i = 0; i < j["transitions"].size(); ++i) {
      const auto& t = j["transitions"][i];
      const std::string where = "transitions[" + std::to_string(i) + "]";
      if (!t.is_object() || !t.contains("from") || !t.contains("to") || !t["from"].is_string() || !t["to"].is_string())
        r.Fail(where, "expected { \"from\": STATE | \"any\", \"to\": STATE, \"when\": [...] }");
      Transition tr;
      const std::string from = t["from"].get<std::string>();
      tr.from = from == "any" ? -1 : c.StateIndex(from);
      if (from != "any" && tr.from < 0) r.Fail(where, "\"from\" names no state: \"" + from + "\"");
      tr.to = c.StateIndex(t["to"].get<std::string>());
      if (tr.to < 0) r.Fail(where, "\"to\" names no state: " + t["to"].dump());
      if (t.contains("afterEnd")) {
        if (!t["afterEnd"].is_boolean()) r.Fail(where, "\"afterEnd\" must be true or false");
        tr.afterEnd = t["afterEnd"].get<bool>();
      }
      const json when = t.contains("when") ? t["when"] : json::array();
      if (!when.is_array()) r.Fail(where, "\"when\" must be a list of conditions");
      for (const auto& cond : when) {
        // [PARAMETER] for a trigger, [PARAMETER, true|false] for a bool, [PARAMETER, OP, NUMBER] for an int.
        if (!cond.is_array() || cond.empty() || !cond[0].is_string())
          r.Fail(where, "a condition must be [PARAMETER], [PARAMETER, true|false] or [PARAMETER, \"==\"|\"!=\"|\">\"|\"<\", NUMBER]");
        Condition k;
        k.parameter = c.ParameterIndex(cond[0].get<std::string>());
        if (k.parameter < 0) r.Fail(where, "the condition names no parameter: " + cond[0].dump());
        const ParameterType type = c.parameters_[static_cast<size_t>(k.parameter)].type;
        if (type == ParameterType::Trigger && cond.size() == 1) k.test = Test::Triggered;
        else if (type == ParameterType::Bool && cond.size() == 2 && cond[1].is_boolean())
          k.test = cond[1].get<bool>() ? Test::IsTrue : Test::IsFalse;
        else if (type == ParameterType::Int && cond.size() == 3 && cond[1].is_string() && cond[2].is_number_integer()) {
          const std::string op = cond[1].get<std::string>();
          k.value = cond[2].get<int>();
          if (op == "==") k.test = Test::Equals;
          else if (op == "!=") k.test = Test::NotEquals;
          else if (op == ">") k.test = Test::Greater;
          else if (op == "<") k.test = Test::Less;
          else r.Fail(where, "unknown comparison \"" + op + "\" (==, !=, > or <)");
        } else {
          r.Fail(where, "the condition " + cond.dump() + " does not suit the parameter's type");
        }
        tr.conditions.push_back(k);
      }
      c.transitions_.push_back(std::move(tr));
    }
  }
  return c;
}

const AnimatorController* AnimatorController::Find(const std::string& contentDir, const std::string& name, std::string& error) {
  static std::map<std::string, std::unique_ptr<AnimatorController>> loaded;
  const std::string file = contentDir + "/Animations/" + name + ".json";
  if (const auto it = loaded.find(file); it != loaded.end()) return it->second.get();
  std::ifstream in(file);
  if (!in) {
    error = "there is no animation controller \"" + name + "\" (" + file + ")";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    auto c = std::make_unique<AnimatorController>(Parse(text.str(), file));
    return (loaded[file] = std::move(c)).get();
  } catch (const ContentError& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace host
