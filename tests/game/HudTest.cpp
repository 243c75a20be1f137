// The switch requests, the run's heads-up text with its pause, and the menu's best times.

#include <cmath>

#include "FlowFixture.h"
#include "Host/Interface/Text.h"
#include "Scripts/Achievements.h"
#include "Scripts/Camera/Record.h"
#include "Scripts/Control.h"
#include "Scripts/Menus/RecordDisplay.h"

namespace {

using T = host::InputEvent::Type;

TEST_F(Flow, KeysAndTouchesBecomeTheSwitchRequests) {
  Boot();
  rt->screen().width = 1080;
  rt->screen().height = 1920;
  StartRun(0, 0);
  struct Case {
    std::vector<host::Key> keys;
    int front, back;
  };
  const Case cases[] = {
      {{host::Key::Up, host::Key::Down}, -1, 0}, {{host::Key::I}, 1, 0},       {{}, 0, 0},
      {{host::Key::W}, 0, 1},                   {{host::Key::E, host::Key::S}, 0, -1}, {{host::Key::K, host::Key::D}, -1, -1},
  };
  for (const Case& c : cases) {
    for (host::Key k : c.keys) Event(T::KeyDown, k);
    Frames(1);
    EXPECT_EQ(Control::requests(*rt).frontState, c.front);
    EXPECT_EQ(Control::requests(*rt).backState, c.back);
    for (host::Key k : c.keys) Event(T::KeyUp, k);
    Frames(1);
  }
  // A touch on the right half overrides the keys for the front bogie; x = 540 of 1080 is the left half.
  Event(T::KeyDown, host::Key::Up);
  Touch(T::TouchDown, 1, 541.0f / 1080, 0.9f);  // low on the screen: down
  Frames(1);
  EXPECT_EQ(Control::requests(*rt).frontState, -1);
  Touch(T::TouchDown, 2, 540.0f / 1080, 0.1f);  // high, left half: the back bogie up
  Frames(1);
  EXPECT_EQ(Control::requests(*rt).backState, 1);
  Touch(T::TouchDown, 3, 0.1f, 0.9f);  // a later touch on the same half wins
  Frames(1);
  EXPECT_EQ(Control::requests(*rt).backState, -1);
  // Leaving the game scene clears both requests.
  rt->LoadScene(2);
  Frames(1);
  EXPECT_EQ(Control::requests(*rt).frontState, 0);
  EXPECT_EQ(Control::requests(*rt).backState, 0);
}

TEST_F(Flow, TheCartsRattleFadesWhileAControlIsHeld) {
  for (int train : {0, 1}) {
    Boot();
    logic().progress().Unlock(1, 0);
    StartRun(0, train);
    host::AudioSource& rattle = *rt->FindWithTag("Train")->GetComponent<host::AudioSource>();
    rattle.SetVolume(1);
    Event(T::KeyDown, host::Key::Up);
    Frames(60);
    // Each frame at 60 per second keeps 0.95 of the way to silence.
    if (train == 0) {
      EXPECT_NEAR(rattle.volume(), std::pow(0.95f, 60.0f), 0.002f);
    } else {
      EXPECT_EQ(rattle.volume(), 1.0f) << "only the cart fades";
    }
    Event(T::KeyUp, host::Key::Up);
    Frames(60);
    if (train == 0) {
      EXPECT_GT(rattle.volume(), 0.9f);
    }
  }
}

TEST_F(Flow, PauseResumeAndQuitFromThePause) {
  Boot();
  StartRun(0, 0);
  RunUntil(3);
  Record& hud = *rt->Find("HUD/Clock")->GetComponent<Record>();
  EXPECT_FALSE(hud.paused);
  EXPECT_EQ(rt->time().timeScale(), 1.0f);
  Key(host::Key::Space);
  EXPECT_TRUE(hud.paused);
  EXPECT_EQ(rt->time().timeScale(), 0.0f);
  const float clock = logic().clock().time();
  Frames(30);
  EXPECT_EQ(logic().clock().time(), clock) << "the run clock stands still in the pause";
  Key(host::Key::Space);
  EXPECT_FALSE(hud.paused);
  // Escape and Space in one frame: paused and resumed at once.
  Event(T::KeyDown, host::Key::Escape);
  Key(host::Key::Space);
  EXPECT_FALSE(hud.paused);
  Event(T::KeyUp, host::Key::Escape);
  Key(host::Key::Escape);
  EXPECT_TRUE(hud.paused);
  Key(host::Key::Escape);  // quits: the run is recorded and the menu loads
  Frames(1);
  EXPECT_EQ(rt->activeSceneIndex(), 2);
  EXPECT_EQ(rt->time().timeScale(), 1.0f);
  EXPECT_NEAR(logic().progress().Record(0), clock, 0.1f);
}

TEST_F(Flow, TheClockAtTheCrashTheRecordBannerAndTheMenuShowOneFigure) {
  // Each a new best, so each queues the banner.
  struct Case {
    float crash;
    std::string figure;
  };
  const Case cases[] = {{0.96f, "1.0"}, {6.94f, "6.9"}, {45.26f, "45.3"}, {120.7f, "120.7"}};
  for (const Case& c : cases) {
    Boot();
    StartRun(0, 0);
    RunUntil(0.5f);
    // The crash comes in the physics step, before the clock has shown this frame's time.
    logic().clock().SetTime(c.crash);
    logic().Lose();
    EXPECT_EQ(Achievements::instance(*rt)->titles[0], c.figure + " s!");
    Frames(1);
    Record& hud = *rt->Find("HUD/Clock")->GetComponent<Record>();
    EXPECT_EQ(rt->Find("HUD/Clock")->GetComponent<host::Text>()->text, c.figure + " sec\nSPACE TO RETRY");
    hud.TooglePause();
    EXPECT_FALSE(hud.paused) << "no pause after the crash";
    rt->LoadScene(2);
    Frames(1);
    EXPECT_EQ(rt->Find("Records/Easy")->GetComponent<host::Text>()->text, c.figure + " s");
    EXPECT_EQ(rt->Find("Records/Normal")->GetComponent<host::Text>()->text, "--");
  }
}

TEST_F(Flow, OnAPhoneThePromptSaysTap) {
  Boot();
  rt->screen().isMobile = true;
  StartRun(0, 0);
  RunUntil(2);
  logic().Lose();
  Frames(1);
  const std::string& text = rt->Find("HUD/Clock")->GetComponent<host::Text>()->text;
  EXPECT_EQ(text.substr(text.find('\n')), "\nTAP TO RETRY");
}

TEST(RecordDisplayFormat, TenthsOfASecondOrDashes) {
  EXPECT_EQ(RecordDisplay::Format(-1), "--");
  EXPECT_EQ(RecordDisplay::Format(120.7f), "120.7 s");
  EXPECT_EQ(RecordDisplay::Format(81.34f), "81.3 s");
  EXPECT_EQ(RecordDisplay::Format(0.04f), "0.0 s");
  EXPECT_EQ(RecordDisplay::Format(std::nanf("")), "--");
}

TEST_F(Flow, FocusLossPausesARunUnlessInTheDevelopmentEnvironment) {
  Boot();
  StartRun(0, 0);
  Record& hud = *rt->Find("HUD/Clock")->GetComponent<Record>();
  rt->screen().inDevelopmentEnvironment = true;
  Event(T::FocusLost);
  Frames(1);
  EXPECT_FALSE(hud.paused);
  rt->screen().inDevelopmentEnvironment = false;
  Event(T::FocusLost);
  Frames(1);
  EXPECT_TRUE(hud.paused);
  Event(T::FocusGained);
  Frames(1);
  EXPECT_TRUE(hud.paused) << "regaining focus does not resume";
}

}  // namespace
