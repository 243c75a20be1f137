#pragma once
// The real game with SDL's virtual pads plugged into its game-controller layer: what the pads do
// reaches the runtime through the same translation as a real pad's, frame by frame.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Host/Core/DataFolder.h"
#include "Host/Core/Log.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/SdlGamepads.h"
#include "Scripts/Camera/Record.h"
#include "Scripts/Control.h"
#include "Scripts/Logic.h"
#include "tests/support/GameRuntime.h"

class PadGame : public ::testing::Test {
 protected:
  PadGame() {
    dataDir = std::filesystem::temp_directory_path() /
              ("bogie-pad-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    padLog.SetEcho(false);
    pads = std::make_unique<host::SdlGamepads>(noMappings, padLog);
  }
  ~PadGame() override {
    rt.reset();
    for (size_t p = 0; p < sticks.size(); ++p)
      if (sticks[p]) Unplug(static_cast<int>(p));
    pads.reset();
    std::filesystem::remove_all(dataDir);
  }

  /// Starts the program at `scene` on the data folder (a fresh launch each call).
  void Boot(int scene, std::map<std::string, int> launch = {}) {
    rt.reset();
    host::RuntimeDef def;
    def.dataDir = dataDir.string();
    def.launch = std::move(launch);
    rt = MakeGameRuntime(def);
    rt->LoadSceneNow(scene);
    Frames(1);
  }
  /// Starts a run of the cart in the first world, as --scene 3 --train 0 --world 0 does.
  void BootRun() { Boot(SceneIndex::game, {{"train", 0}, {"world", 0}}); }

  /// Plugs in a virtual pad (and runs a frame when the game runs); returns its place in `sticks`.
  int Plug() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    sticks.push_back(SDL_JoystickOpen(index));
    EXPECT_NE(sticks.back(), nullptr) << SDL_GetError();
    instance.push_back(sticks.back() ? SDL_JoystickInstanceID(sticks.back()) : -1);
    const int pad = static_cast<int>(sticks.size()) - 1;
    Trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    if (rt) Frames(1);  // the game opens the pad it heard of
    return pad;
  }
  /// Unplugs pad `pad`.
  void Unplug(int pad) {
    const auto p = static_cast<size_t>(pad);
    SDL_JoystickClose(sticks[p]);
    sticks[p] = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
      if (SDL_JoystickGetDeviceInstanceID(index) == instance[p]) SDL_JoystickDetachVirtual(index);
  }
  /// Presses or releases a button of pad `pad`.
  void Button(int pad, SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(sticks[static_cast<size_t>(pad)], b, down ? 1 : 0);
  }
  /// Moves an axis of pad `pad` to a share of its travel (-1 to 1).
  void Axis(int pad, SDL_GameControllerAxis a, float share) {
    SDL_JoystickSetVirtualAxis(sticks[static_cast<size_t>(pad)], a, static_cast<Sint16>(share * 32767));
  }
  /// Pulls a trigger of pad `pad` to a share of its travel (0 to 1). A virtual pad's trigger is a
  /// whole axis that SDL reads from its negative end, so at rest it stands at -1.
  void Trigger(int pad, SDL_GameControllerAxis a, float share) { Axis(pad, a, share * 2 - 1); }
  /// Presses a button for one frame, then lets it go.
  void Tap(int pad, SDL_GameControllerButton b) {
    Button(pad, b, true);
    Frames(1);
    Button(pad, b, false);
    Frames(1);
  }

  /// Runs n frames of 1/60 s, each after handing the runtime what the pads did.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      SDL_PumpEvents();
      std::vector<host::InputEvent> events;
      for (SDL_Event e; SDL_PollEvent(&e);) pads->Translate(e, events);
      for (const host::InputEvent& e : events) rt->QueueEvent(e);
      rt->Frame(1.0 / 60);
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  Logic& logic() { return *Logic::Find(*rt); }
  Record& record() { return *rt->FindObjectOfType<Record>(); }
  bool paused() { return rt->time().timeScale() == 0; }

  std::filesystem::path dataDir;
  host::Log padLog;
  host::DataFolder noMappings{"", padLog};  ///< the pads' data folder: none, so no mappings of the player's
  std::unique_ptr<host::SdlGamepads> pads;
  std::unique_ptr<host::Runtime> rt;
  std::vector<SDL_Joystick*> sticks;     ///< the virtual pads, null once unplugged
  std::vector<SDL_JoystickID> instance;  ///< their SDL instances
};
