#pragma once
// A runtime on a test scene of its own (tests/data/world/Levels/NAME.json) for the alternative
// level generators, with small stand-in presets from tests/data/world/Templates/LevelTest.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Level/RailPreset.h"

class LevelScene : public ::testing::Test {
 protected:
  void Load(const std::string& scene) {
    RegisterGameComponents();
    host::RegisterHostComponents();
    host::RuntimeDef def;
    def.contentDir = BOGIE_TEST_DATA "/world";
    def.seed = 77;
    rt = std::make_unique<host::Runtime>(def);
    rt->log().SetEcho(false);
    const std::string file = BOGIE_TEST_DATA "/world/Levels/" + scene + ".json";
    std::ifstream in(file);
    rt->LoadSceneFromJson(nlohmann::json::parse(in), file);
    logic = Logic::Find(*rt);
    level = rt->FindWithTag("Level");
  }
  /// Names of the presets laid after the starting one, in order.
  std::vector<std::string> Laid() const {
    std::vector<std::string> out;
    for (const host::Transform* c : level->transform().children())
      if (!c->gameObject().destroyed() && c->gameObject().tag() != "Start") {
        const std::string& n = c->gameObject().name();
        out.push_back(n.substr(0, n.find("(Clone)")));
      }
    return out;
  }
  /// A preset of the test content laid as the line's last, below the level object.
  RailPreset& Lay(const std::string& name) {
    host::GameObject* o = rt->Instantiate(rt->LoadTemplate("LevelTest/" + name), &level->transform());
    return *o->GetComponent<RailPreset>();
  }
  /// Counts the names of `draws` templates chosen by `choose`.
  template <class F>
  std::map<std::string, int> Sample(int draws, F&& choose) {
    std::map<std::string, int> seen;
    for (int i = 0; i < draws; ++i) {
      const std::string name = choose().name;
      ++seen[name.substr(name.rfind('/') + 1)];
    }
    return seen;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }

  std::unique_ptr<host::Runtime> rt;
  Logic* logic = nullptr;
  host::GameObject* level = nullptr;
};
