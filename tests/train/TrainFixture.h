#pragma once
// A runtime on a small hand-laid line (tests/data/train): a controller, a follow camera, an
// object tagged "Control" that notes the shakes it gets, the train (body, two bogies with their
// joints, riders and sounds, two bogie sprites), one switch to three rails, a rock on the lower
// rail and a gate on the upper one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/Audio/AudioSystem.h"
#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Physics/SliderJoint2D.h"
#include "Scripts/Camera/Shakeable.h"
#include "Scripts/Control.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/Train/Movement.h"
#include "Scripts/Train/TrainMaxSpeed.h"
#include "Scripts/World/Level/Rail.h"

/// Stands for the control pads: notes every shake it gets.
class ShakeProbe : public Shakeable {
  BOGIE_COMPONENT(ShakeProbe)
 public:
  void Shake(host::Vec2 amount) override { shakes.push_back(amount); }
  std::vector<host::Vec2> shakes;
};

class TrainLine : public ::testing::Test {
 protected:
  // The test scenes sit where the controller expects a run and the credits' trailer.
  static constexpr int kLineScene = SceneIndex::game;
  static constexpr int kCameraScene = SceneIndex::credits;

  ~TrainLine() override { rt.reset(); }

  /// Loads a scene of the test line with train `mode`, before its first frame.
  void Boot(int scene = kLineScene, Logic::Mode mode = Logic::Mode::Easy, host::Screen screen = {}) {
    RegisterGameComponents();
    host::RegisterHostComponents();
    host::ComponentRegistry::Global().Add<ShakeProbe>();
    host::RuntimeDef def;
    def.contentDir = BOGIE_TEST_DATA "/train";
    def.seed = 20261223;
    def.screen = screen;
    rt = std::make_unique<host::Runtime>(def);
    rt->log().SetEcho(false);
    rt->AddSubsystem(std::make_unique<host::AudioSystem>(
        *rt, host::AudioSystemDef{.folder = BOGIE_CONTENT_DIR "/Audio", .output = host::AudioOutput::Silent}));
    rt->LoadSceneNow(scene);
    logic().clock().SetMode(mode);
  }
  /// Boots the line and runs its first frame (every Start done).
  void BootAndStart(Logic::Mode mode = Logic::Mode::Easy) {
    Boot(kLineScene, mode);
    rt->Frame(1.0 / 60);
  }

  Logic& logic() { return *Logic::Find(*rt); }
  host::GameObject& object(const std::string& path) {
    host::GameObject* o = rt->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Movement& frontBogie() { return *object("Player").GetComponent<Movement>(); }
  Movement& backBogie() { return *object("Back").GetComponent<Movement>(); }
  TrainMaxSpeed& body() { return *object("Train").GetComponent<TrainMaxSpeed>(); }
  std::vector<host::Vec2>& padShakes() { return object("Pads").GetComponent<ShakeProbe>()->shakes; }
  /// Number of explosions spawned.
  int explosions() const {
    int n = 0;
    for (const auto& o : rt->objects())
      if (o->name() == "Boom(Clone)" && !o->destroyed()) ++n;
    return n;
  }
  /// A rail piece of the given kind standing at (x, y).
  Rail& Piece(Rail::RailType type, float x = 10, float y = 2, bool onePass = false, int passState = 0) {
    host::GameObject& o = rt->CreateObject("piece");
    o.transform().SetPosition({x, y, 0});
    Rail& r = o.AddComponent<Rail>();
    r.type = type;
    r.onePass = onePass;
    r.passState = passState;
    r.fixedState = true;
    return r;
  }
  /// Runs n frames of 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }
  /// A frame with the clock frozen, so no physics step runs: the frame handlers see the
  /// placements as the test set them.
  void FrameWithoutStep() {
    rt->time().SetTimeScale(0);
    rt->Frame(1.0 / 60);
    rt->time().SetTimeScale(1);
  }

  std::unique_ptr<host::Runtime> rt;
};
