#pragma once
// The real game scene started from the menu as the command line does, on a chosen screen, with
// the interface preference on or off; and the pads, arrows and hint of its interface camera.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Host/Core/InputEvent.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/PhoneScreen.h"
#include "Scripts/Camera/GUIHint.h"
#include "Scripts/Camera/ShakeCamera.h"
#include "Scripts/Logic.h"
#include "tests/support/GameRuntime.h"

class PadScene : public ::testing::Test {
 protected:
  ~PadScene() override { rt.reset(); }

  /// Loads the game scene for train `train` in world `world`; its objects' Start is still to come,
  /// so input queued now is there from the run's first frame.
  void Load(int train, int world, host::Screen screen = {}, bool guiOn = true) {
    host::RuntimeDef def;
    def.seed = 7;
    def.screen = screen;
    rt = MakeGameRuntime(def);
    rt->LoadSceneNow(2);
    rt->Frame(1.0 / 60);
    Logic& l = logic();
    // The preference can be turned off only once the second train is unlocked, and the cart in
    // the first world turns it back on.
    if (!guiOn) {
      l.progress().Unlock(1, 0);
      l.preferences().Set(Preference::GUI, false);
    }
    l.StartLevel(world, train);
    rt->Frame(1.0 / 60);
    ASSERT_EQ(rt->activeSceneIndex(), 3);
    ASSERT_EQ(l.preferences().On(Preference::GUI), guiOn);
  }
  /// Loads the run and plays its first frame.
  void Start(int train, int world, host::Screen screen = {}, bool guiOn = true) {
    Load(train, world, screen, guiOn);
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }
  void Press(host::Key k, bool down = true) {
    host::InputEvent e;
    e.type = down ? host::InputEvent::Type::KeyDown : host::InputEvent::Type::KeyUp;
    e.key = k;
    rt->QueueEvent(e);
  }

  Logic& logic() { return *Logic::Find(*rt); }
  host::GameObject& control() { return *rt->FindWithTag("Control"); }
  /// A live object below the interface camera by its path there, or null.
  host::GameObject* below(const std::string& path) {
    host::Transform* t = control().transform().Find(path);
    return t && !t->gameObject().destroyed() ? &t->gameObject() : nullptr;
  }
  ShakeCamera& pad(bool front) { return *below(front ? "Pads/Front Pad" : "Pads/Back Pad")->GetComponent<ShakeCamera>(); }
  host::GameObject* hint() { return below("Hint"); }
  host::GameObject* arrow(bool front) { return below(front ? "Front Arrow" : "Back Arrow"); }

  std::unique_ptr<host::Runtime> rt;
};
