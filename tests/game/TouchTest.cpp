// A phone player's taps through the real scenes: the title, the menu and the retry prompt answer a
// finger as they answer a click.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Host/Core/InputScript.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Input/PointerDispatcher.h"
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
    ResetGameProcessState();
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

  std::filesystem::path dataDir;
  std::unique_ptr<host::Runtime> rt;
};

TEST_F(Touches, ATapOnTheTitleOpensTheMenuAndATapInTheMenuStartsARun) {
  rt->LoadSceneNow(1);
  Play("10 touch-down 0 0.5 0.7\n12 touch-up 0\n", 40);  // within the title's first second
  EXPECT_EQ(rt->activeSceneIndex(), 1);
  Play("30 touch-down 0 0.5 0.7\n33 touch-up 0\n", 40);
  ASSERT_EQ(rt->activeSceneIndex(), 2);
  Play("5 touch-down 0 0.5 0.5\n8 touch-up 0\n", 12);
  EXPECT_EQ(rt->activeSceneIndex(), 3);
  EXPECT_EQ(logic().state, Logic::GameState::Playing);
}

TEST_F(Touches, ATapOnTheRetryPromptStartsTheRunAgain) {
  rt->LoadSceneNow(2);
  Play("", 2);
  logic().StartLevel(0, 0);
  Play("", 60);
  ASSERT_EQ(rt->activeSceneIndex(), 3);
  logic().Lose();
  const float crashClock = logic().time;
  // A tap within 0.2 s of the crash is too soon; the next one retries.
  Play("3 touch-down 0 0.3 0.5\n5 touch-up 0\n", 20);
  EXPECT_EQ(logic().state, Logic::GameState::Lost);
  Play("0 touch-down 0 0.3 0.5\n2 touch-up 0\n", 20);
  EXPECT_EQ(logic().state, Logic::GameState::Playing);
  EXPECT_LT(logic().time, crashClock) << "a new run's clock";
}

}  // namespace
