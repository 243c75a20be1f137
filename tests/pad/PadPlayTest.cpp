// A run played with a pad alone, through SDL's game-controller layer and a virtual pad.

#include <cmath>
#include <functional>

#include "tests/pad/PadFixture.h"

namespace {

TEST_F(PadGame, ARunIsStartedSteeredPausedAndRetriedWithThePadAlone) {
  ASSERT_TRUE(pads->started()) << padLog.lines().back();
  Plug();
  Boot(SceneIndex::title);
  // The title (its comic first), then the menu's start: A alone brings a run.
  // Each press waits for what it started (the crew's walk to the train takes a few seconds).
  for (int i = 0; i < 12 && !(rt->activeSceneIndex() == SceneIndex::game && logic().clock().state() == Logic::GameState::Playing); ++i) {
    const int scene = rt->activeSceneIndex();
    const Logic::GameState state = logic().clock().state();
    Seconds(1.1f);  // the title takes presses after its first second
    if (state != Logic::GameState::MenuLocked) Tap(0, SDL_CONTROLLER_BUTTON_A);
    for (int f = 0; f < 600 && rt->activeSceneIndex() == scene && logic().clock().state() == state; ++f) Frames(1);
  }
  ASSERT_EQ(rt->activeSceneIndex(), SceneIndex::game);
  ASSERT_EQ(logic().clock().state(), Logic::GameState::Playing);
  Seconds(0.5f);  // the train settles before the steering starts

  struct Steer {
    const char* what;
    std::function<void(bool)> hold;
    int front, back;
  };
  const auto button = [this](SDL_GameControllerButton b) { return [this, b](bool on) { Button(0, b, on); }; };
  const auto axis = [this](SDL_GameControllerAxis a, float to) { return [this, a, to](bool on) { Axis(0, a, on ? to : 0); }; };
  const auto trigger = [this](SDL_GameControllerAxis a) { return [this, a](bool on) { Trigger(0, a, on ? 1 : 0); }; };
  const Steer steers[] = {
      {"right stick up", axis(SDL_CONTROLLER_AXIS_RIGHTY, -1), 1, 0},
      {"right stick down", axis(SDL_CONTROLLER_AXIS_RIGHTY, 1), -1, 0},
      {"Y", button(SDL_CONTROLLER_BUTTON_Y), 1, 0},
      {"A", button(SDL_CONTROLLER_BUTTON_A), -1, 0},
      {"right shoulder", button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 1, 0},
      {"right trigger", trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), -1, 0},
      {"left stick up", axis(SDL_CONTROLLER_AXIS_LEFTY, -1), 0, 1},
      {"left stick down", axis(SDL_CONTROLLER_AXIS_LEFTY, 1), 0, -1},
      {"D-pad up", button(SDL_CONTROLLER_BUTTON_DPAD_UP), 0, 1},
      {"D-pad down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 0, -1},
      {"left shoulder", button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), 0, 1},
      {"left trigger", trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0, -1},
  };
  for (const Steer& s : steers) {
    s.hold(true);
    Frames(2);
    EXPECT_EQ(Control::requests(*rt).frontState, s.front) << s.what;
    EXPECT_EQ(Control::requests(*rt).backState, s.back) << s.what;
    s.hold(false);
    Frames(2);
    EXPECT_EQ(Control::requests(*rt).frontState, 0) << s.what << " let go";
    EXPECT_EQ(Control::requests(*rt).backState, 0) << s.what << " let go";
  }
  ASSERT_EQ(logic().clock().state(), Logic::GameState::Playing);

  Tap(0, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(paused());
  EXPECT_TRUE(record().paused);
  const float clock = logic().clock().time();
  Seconds(0.5f);
  EXPECT_EQ(logic().clock().time(), clock) << "the run stands still while paused";
  Tap(0, SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(paused());

  logic().Lose();  // as a hazard would
  ASSERT_EQ(logic().clock().state(), Logic::GameState::Lost);
  const float loaded = logic().clock().lastLoadedTime();
  Seconds(0.5f);
  Tap(0, SDL_CONTROLLER_BUTTON_A);
  Frames(2);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing) << "A retries";
  EXPECT_GT(logic().clock().lastLoadedTime(), loaded) << "in a new load of the game scene";
}

TEST_F(PadGame, AStickRestingAtATenthOfItsTravelNeverAsksForARail) {
  BootRun();
  Plug();
  Tap(0, SDL_CONTROLLER_BUTTON_X);  // the pad leads (X does nothing in a run)
  ASSERT_EQ(rt->input().pads().lead(), 0);
  const SDL_GameControllerAxis axes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
                                         SDL_CONTROLLER_AXIS_RIGHTY};
  int asked = 0;
  // Two seconds of a stick trembling around a tenth of its travel, each way.
  for (int frame = 0; frame < 120; ++frame) {
    const float share = (frame % 20 < 10 ? 0.1f : 0.08f) * (frame % 40 < 20 ? 1 : -1);
    for (const SDL_GameControllerAxis a : axes) Axis(0, a, share);
    Trigger(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, std::abs(share));
    Trigger(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, std::abs(share));
    Frames(1);
    if (Control::requests(*rt).frontState != 0 || Control::requests(*rt).backState != 0) ++asked;
  }
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
  Axis(0, SDL_CONTROLLER_AXIS_RIGHTY, -0.6f);
  Frames(1);
  EXPECT_EQ(Control::requests(*rt).frontState, 1) << "pushed past half, the stick asks";
}

TEST_F(PadGame, ThePadThatLeadsUnpluggedMidRunPausesItAndAnotherPadDoesNot) {
  BootRun();
  const int idle = Plug();
  const int playing = Plug();
  Frames(1);
  EXPECT_EQ(rt->input().pads().count(), 2);
  Tap(playing, SDL_CONTROLLER_BUTTON_X);
  ASSERT_EQ(rt->input().pads().lead(), 1);
  Unplug(idle);
  Frames(2);
  EXPECT_FALSE(paused()) << "a pad nobody plays with goes quietly";
  Unplug(playing);
  Frames(2);
  EXPECT_TRUE(paused());
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing) << "paused, not ended";
}

}  // namespace
