#pragma once
// A runtime on a small set of scenes shaped like the game's (splash, title, menu, game, credits),
// with the real controller template, for tests of the game flow.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "tests/support/GameRuntime.h"

class Flow : public ::testing::Test {
 protected:
  Flow() {
    dataDir = std::filesystem::temp_directory_path() /
              ("bogie-flow-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  ~Flow() override {
    rt.reset();
    std::filesystem::remove_all(dataDir);
  }

  /// Starts the program at scene `first` (a fresh runtime on the same data folder).
  void Boot(int first = 0) {
    rt.reset();
    host::RuntimeDef def;
    def.contentDir = BOGIE_TEST_DATA "/flow";
    def.dataDir = dataDir.string();
    rt = MakeGameRuntime(def, BOGIE_CONTENT_DIR "/Audio");
    rt->LoadSceneNow(first);
    Frames(1);
  }
  Logic& logic() { return *Logic::Find(*rt); }
  /// Runs n frames of 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }
  /// Runs frames until the run clock reaches `t`.
  void RunUntil(float t) {
    while (logic().clock().time() < t && logic().clock().state() == Logic::GameState::Playing) rt->Frame(1.0 / 60);
  }
  /// Starts a run the way the menu does.
  void StartRun(int world, int train) {
    rt->LoadSceneNow(2);
    Frames(1);
    logic().StartLevel(world, train);
    Frames(2);
  }
  void Event(host::InputEvent::Type type, host::Key k = host::Key::Count) {
    host::InputEvent e;
    e.type = type;
    e.key = k;
    rt->QueueEvent(e);
  }
  void Touch(host::InputEvent::Type type, int id, float x, float y) {
    host::InputEvent e;
    e.type = type;
    e.id = id;
    e.x = x;
    e.y = y;
    rt->QueueEvent(e);
  }
  void Key(host::Key k) {
    host::InputEvent e;
    e.type = host::InputEvent::Type::KeyDown;
    e.key = k;
    rt->QueueEvent(e);
    rt->Frame(1.0 / 60);
    e.type = host::InputEvent::Type::KeyUp;
    rt->QueueEvent(e);
  }
  void Tap() {
    host::InputEvent e;
    e.type = host::InputEvent::Type::PointerDown;
    e.x = e.y = 0.5f;
    rt->QueueEvent(e);
    rt->Frame(1.0 / 60);
    e.type = host::InputEvent::Type::PointerUp;
    rt->QueueEvent(e);
  }

  std::filesystem::path dataDir;
  std::unique_ptr<host::Runtime> rt;
};
