#pragma once
// The real game: its content, its scenes and the controller's template, booted the way the
// command line starts a run (`StartLevel(world, train)`), without a window or a sound device.

#include <gtest/gtest.h>

#include <memory>

#include "Host/Audio/AudioComponents.h"
#include "Host/Audio/AudioSystem.h"
#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/Runtime.h"
#include "Host/Physics/PhysicsComponents.h"
#include "Host/Video/VideoComponents.h"
#include "Host/Video/VideoContent.h"
#include "Scripts/Control.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/SocialPlatforms.h"
#include "Scripts/Achievements.h"

class GameScene : public ::testing::Test {
 protected:
  GameScene() { Control::frontState = Control::backState = 0; }
  ~GameScene() override {
    rt.reset();
    SocialPlatforms::session.reset();
    Achievements::instance = nullptr;
    Control::frontState = Control::backState = 0;
  }
  /// Starts a run of train `train` in world `world`.
  void StartRun(int train, int world, uint64_t seed = 7) {
    rt.reset();
    SocialPlatforms::session.reset();
    Achievements::instance = nullptr;
    RegisterGameComponents();
    host::RegisterAudioComponents();
    host::RegisterPhysicsComponents();
    host::RegisterVideoComponents();
    host::RuntimeDef def;
    def.seed = seed;
    rt = std::make_unique<host::Runtime>(def);
    rt->log().SetEcho(false);
    host::UseVideoContent(rt->contentDir());
    rt->AddSubsystem(std::make_unique<host::AudioSystem>(
        *rt, host::AudioSystemDef{.folder = rt->contentDir() + "/Audio", .output = host::AudioOutput::Silent}));
    rt->LoadSceneNow(2);
    rt->Frame(1.0 / 60);
    logic().StartLevel(world, train);
    rt->Frame(1.0 / 60);
    rt->Frame(1.0 / 60);
  }
  Logic& logic() { return *rt->FindWithTag("Logic")->GetComponent<Logic>(); }

  std::unique_ptr<host::Runtime> rt;
};
