#pragma once
// A runtime with the game's components and its real content, a controller with a preset library,
// a main camera and a level object scaled like the background, for tests of rails, presets and
// the level generators. Test presets are built here from small object descriptions.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/ObjectBuilder.h"
#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Level/PersistentLevel.h"
#include "Scripts/World/Level/RailPreset.h"

class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture() {
    RegisterGameComponents();
    host::RegisterHostComponents();
    host::RuntimeDef def;
    def.seed = 20261223;
    rt = std::make_unique<host::Runtime>(def);
    rt->log().SetEcho(false);
    host::GameObject& logicObject = rt->CreateObject("Logic");
    logicObject.SetTag("Logic");
    logic = &logicObject.AddComponent<Logic>();
    library = &logicObject.AddComponent<PersistentLevel>();
    host::GameObject& cam = rt->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<host::Camera>();
    level = &rt->CreateObject("Level");
    level->SetTag("Level");
    level->transform().SetLocalScale({2.25f, 1.8125f, 1});
  }

  /// A preset template: enterings and exits at these heights, `width` columns, one flat limit per column.
  host::Template Preset(const std::string& name, std::vector<float> enter, std::vector<float> exit, int width = 2) {
    nlohmann::json children = nlohmann::json::array(), ins = nlohmann::json::array(), outs = nlohmann::json::array();
    for (size_t i = 0; i < enter.size(); ++i) {
      children.push_back({{"name", "in" + std::to_string(i)}, {"position", {0.5, enter[i]}}});
      ins.push_back({{"gameObject", "in" + std::to_string(i)}, {"height", enter[i]}});
    }
    for (size_t i = 0; i < exit.size(); ++i) {
      children.push_back({{"name", "out" + std::to_string(i)}, {"position", {width - 0.5, exit[i]}}});
      outs.push_back({{"gameObject", "out" + std::to_string(i)}, {"height", exit[i]}});
    }
    nlohmann::json limits = nlohmann::json::array();
    for (int c = 0; c < width; ++c) limits.push_back({exit.back(), exit.front()});
    const nlohmann::json desc = {
        {"name", name},
        {"components", {{{"type", "RailPreset"}, {"enterings", ins}, {"exits", outs}, {"width", width},
                         {"outHeight", exit.front()}, {"limits", limits}}}},
        {"children", children}};
    host::ObjectBuilder builder(*rt, "test preset " + name);
    trees.push_back(builder.BuildOne(desc, name));
    return host::Template{name, trees.back().root};
  }

  /// Places the starting preset (one rail) in the level's frame, tagged "Start".
  RailPreset& StartPreset(std::vector<float> exits = {0}) {
    host::GameObject* o = rt->Instantiate(*Preset("start", {0}, exits).root, &level->transform());
    o->SetTag("Start");
    return *o->GetComponent<RailPreset>();
  }

  /// Names of the presets below the level object, in the order laid.
  std::vector<std::string> Laid() const {
    std::vector<std::string> out;
    for (const host::Transform* c : level->transform().children())
      if (!c->gameObject().destroyed() && c->gameObject().tag() != "Start") {
        std::string n = c->gameObject().name();
        out.push_back(n.substr(0, n.find("(Clone)")));
      }
    return out;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }

  std::unique_ptr<host::Runtime> rt;
  Logic* logic = nullptr;
  PersistentLevel* library = nullptr;
  host::Camera* camera = nullptr;
  host::GameObject* level = nullptr;
  std::vector<host::DormantTree> trees;
};
