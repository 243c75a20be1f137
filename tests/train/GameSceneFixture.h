#pragma once
// The real game: its content, its scenes and the controller's template, booted the way the
// command line starts a run (`StartLevel(world, train)`), without a window or a sound device.

#include <gtest/gtest.h>

#include <memory>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "tests/support/GameRuntime.h"

class GameScene : public ::testing::Test {
 protected:
  ~GameScene() override { rt.reset(); }
  /// Starts a run of train `train` in world `world`.
  void StartRun(int train, int world, uint64_t seed = 7) {
    rt.reset();
    host::RuntimeDef def;
    def.seed = seed;
    rt = MakeGameRuntime(def);
    rt->LoadSceneNow(2);
    rt->Frame(1.0 / 60);
    logic().StartLevel(world, train);
    rt->Frame(1.0 / 60);
    rt->Frame(1.0 / 60);
  }
  Logic& logic() { return *Logic::Find(*rt); }

  std::unique_ptr<host::Runtime> rt;
};
