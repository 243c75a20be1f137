// A phone player's taps through the real scenes: the title, the menu and the retry prompt answer a
// finger as they answer a click, and the run's pause controls answer a tap or a click without the
// tap also steering a bogie.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <cstdio>

#include "Host/Core/InputScript.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Input/PointerDispatcher.h"
#include "Host/Video/Camera.h"
#include "Scripts/Camera/Record.h"
#include "Scripts/Control.h"
#include "Scripts/Logic.h"
#include "tests/support/GameRuntime.h"

namespace {

class Touches : public ::testing::Test {
 protected:
  Touches() {
    dataDir = std::filesystem::temp_directory_path() /
              ("bogie-touch-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    host::RuntimeDef def;
    def.dataDir = dataDir.string();
    def.screen = host::PhoneScreen();
    rt = MakeGameRuntime(def);
    host::PointerDispatcher::Of(*rt);
  }
  ~Touches() override {
    rt.reset();
    std::filesystem::remove_all(dataDir);
  }
  Logic& logic() { return *rt->FindWithTag("Logic")->GetComponent<Logic>(); }
  /// Runs `frames` frames of 1/60 s, playing an input script whose frame 0 is the first of them.
  void Play(const std::string& script, int frames) {
    host::InputScript s = host::InputScript::Parse(script, "taps.input");
    std::vector<host::InputEvent> events;
    for (int f = 0; f < frames; ++f) {
      events.clear();
      s.EventsOf(f, events);
      for (const host::InputEvent& e : events) rt->QueueEvent(e);
      rt->Frame(1.0 / 60);
    }
  }

  /// Starts a run the way the menu does, and lets it go for a second.
  void StartRun() {
    rt->LoadSceneNow(2);
    Play("", 2);
    logic().StartLevel(0, 0);
    Play("", 60);
    ASSERT_EQ(rt->activeSceneIndex(), 3);
  }
  /// Script lines that press the middle of the object at `path` for five frames, with a finger
  /// or, on a desktop, the mouse.
  std::string PressOn(const std::string& path, bool finger) {
    const host::PixelRect r = rt->Find(path)->GetComponent<host::RectTransform>()->ScreenRect();
    const float x = (r.x + r.width / 2) / static_cast<float>(rt->screen().width);
    const float y = 1 - (r.y + r.height / 2) / static_cast<float>(rt->screen().height);
    char lines[128];
    if (finger) std::snprintf(lines, sizeof lines, "0 touch-down 0 %f %f\n5 touch-up 0\n", x, y);
    else std::snprintf(lines, sizeof lines, "0 pointer-down %f %f\n5 pointer-up\n", x, y);
    return lines;
  }
  Record& hud() { return *rt->Find("HUD/Safe Area/Clock")->GetComponent<Record>(); }
  bool PauseShown() { return rt->Find("HUD/Pause") != nullptr; }

  std::filesystem::path dataDir;
  std::unique_ptr<host::Runtime> rt;
};

TEST_F(Touches, ATapOnTheTitleOpensTheMenuAndATapInTheMenuStartsARun) {
  rt->LoadSceneNow(1);
  Play("", 1);
  rt->LoadSceneNow(1);  // the intro comic has played: the title shows alone
  Play("10 touch-down 0 0.5 0.7\n12 touch-up 0\n", 40);  // within the title's first second
  EXPECT_EQ(rt->activeSceneIndex(), 1);
  Play("30 touch-down 0 0.5 0.7\n33 touch-up 0\n", 40);
  ASSERT_EQ(rt->activeSceneIndex(), 2);
  // The start sign; the crew walks aboard and the train leaves for 2 s before the run.
  const host::Vec3 sign = host::Camera::main(*rt)->WorldToScreenPoint(rt->Find("Start")->transform().position());
  const float x = sign.x / static_cast<float>(rt->screen().width), y = 1 - sign.y / static_cast<float>(rt->screen().height);
  Play("5 touch-down 0 " + std::to_string(x) + " " + std::to_string(y) + "\n8 touch-up 0\n", 240);
  EXPECT_EQ(rt->activeSceneIndex(), 3);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
}

TEST_F(Touches, ATapOnTheRetryPromptStartsTheRunAgain) {
  StartRun();
  logic().Lose();
  const float crashClock = logic().clock().time();
  // A tap within 0.2 s of the crash is too soon; the next one retries.
  Play("3 touch-down 0 0.3 0.5\n5 touch-up 0\n", 20);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Lost);
  Play("0 touch-down 0 0.3 0.5\n2 touch-up 0\n", 20);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
  EXPECT_LT(logic().clock().time(), crashClock) << "a new run's clock";
}

TEST_F(Touches, TheSecondFingerStillSteersWhileTheFirstHoldsThePauseButton) {
  StartRun();
  // The pause button is at the top right, where a touch would steer the front bogie up.
  const std::string press = PressOn("HUD/Safe Area/Pause Button", true);
  Play(press.substr(0, press.find('\n') + 1) + "1 touch-down 1 0.1 0.9\n", 3);
  EXPECT_TRUE(hud().paused);
  EXPECT_EQ(Control::requests(*rt).frontState, 0) << "the finger on the pause button";
  EXPECT_EQ(Control::requests(*rt).backState, -1) << "the other finger, low on the left";
}

TEST_F(Touches, ThePauseButtonPausesAndResumeResumesByTapAndByClick) {
  for (const bool phone : {true, false}) {
    SCOPED_TRACE(phone ? "tap" : "click");
    rt->screen().isMobile = phone;
    StartRun();
    host::Image& icon = *rt->Find("HUD/Safe Area/Pause Button/Icon")->GetComponent<host::Image>();
    EXPECT_TRUE(icon.enabled());
    EXPECT_FALSE(PauseShown());
    // No frame of the tap steers a bogie, though the button lies where a touch steers the front one.
    const std::string pause = PressOn("HUD/Safe Area/Pause Button", phone);
    host::InputScript script = host::InputScript::Parse(pause, "pause.input");
    std::vector<host::InputEvent> events;
    for (int f = 0; f < 8; ++f) {
      events.clear();
      script.EventsOf(f, events);
      for (const host::InputEvent& e : events) rt->QueueEvent(e);
      rt->Frame(1.0 / 60);
      EXPECT_EQ(Control::requests(*rt).frontState, 0) << "frame " << f;
    }
    EXPECT_TRUE(hud().paused);
    EXPECT_EQ(rt->time().timeScale(), 0.0f);
    EXPECT_TRUE(PauseShown());
    EXPECT_FALSE(icon.enabled()) << "the icon hides while paused";
    const float clock = logic().clock().time();
    Play(PressOn("HUD/Pause/Resume", phone), 8);
    EXPECT_EQ(Control::requests(*rt).backState, 0) << "the resume tap steers nothing";
    EXPECT_FALSE(hud().paused);
    EXPECT_EQ(rt->time().timeScale(), 1.0f);
    EXPECT_FALSE(PauseShown());
    EXPECT_TRUE(icon.enabled());
    Play("", 30);
    EXPECT_GT(logic().clock().time(), clock) << "the run goes on";
  }
}

TEST_F(Touches, QuitFromThePauseGoesToTheMenuAndStoresTheRecord) {
  StartRun();
  Play(PressOn("HUD/Safe Area/Pause Button", true), 8);
  ASSERT_TRUE(hud().paused);
  const float clock = logic().clock().time();
  Play(PressOn("HUD/Pause/Menu", true), 8);
  EXPECT_EQ(rt->activeSceneIndex(), 2);
  EXPECT_EQ(rt->time().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(logic().progress().Record(0), clock);
  EXPECT_FLOAT_EQ(rt->store().GetFloat("record0", -1), clock);
}

}  // namespace
