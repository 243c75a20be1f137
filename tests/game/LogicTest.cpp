// The game controller through real scene loads: the world timeline, unlocks, records, restarts, the win.

#include "FlowFixture.h"
#include "Host/Core/PersistentStore.h"

namespace {

TEST_F(Flow, TheControllerExistsOnceAndFollowsTheScenes) {
  Boot();
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Title);
  rt->LoadScene(1);
  Frames(1);
  rt->LoadScene(2);
  Frames(1);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Menu);
  EXPECT_EQ(rt->FindGameObjectsWithTag("Logic").size(), 1u);
  EXPECT_NE(rt->Find("Banners"), nullptr) << "the banners are detached and kept too";
  EXPECT_EQ(rt->Find("Banners")->transform().parent(), nullptr);
  // Escape goes back a scene; on the title it quits.
  Key(host::Key::Escape);
  Frames(1);
  EXPECT_EQ(rt->activeSceneIndex(), 1);
  Key(host::Key::Escape);
  EXPECT_TRUE(rt->quitRequested());
}

TEST_F(Flow, ARunInWorldTwoStartsAtEightySecondsWithWaterAndTransitionsAtOneTwenty) {
  Boot();
  logic().progress().Unlock(0, 2);
  StartRun(2, 0);
  Logic& l = logic();
  EXPECT_EQ(l.clock().state(), Logic::GameState::Playing);
  EXPECT_EQ(rt->activeSceneIndex(), 3);
  EXPECT_NEAR(l.clock().time(), 80, 0.05f);
  EXPECT_NEAR(l.GetTimeFactor(), 1.1333f, 1e-3f);
  EXPECT_TRUE(rt->Find("Main Camera/Water")) << "the water shows in world 2";
  EXPECT_EQ(l.f->name(), "Player");
  EXPECT_EQ(l.b->name(), "Back");
  RunUntil(119.9f);
  EXPECT_EQ(l.clock().world(), 2);
  RunUntil(120.05f);
  EXPECT_EQ(l.clock().world(), 3) << "the transition into world 3 comes at 120 s";
  EXPECT_TRUE(rt->Find("Main Camera/Water")) << "the water stays from world 2 into world 3";
  RunUntil(300);
  EXPECT_EQ(l.clock().world(), 3) << "no world after the fourth";
}

TEST_F(Flow, WorldsUnlockAfterAFixedDistanceIntoThem) {
  // Seconds into world w at which each train unlocks it (the threshold at the moment of entry,
  // shrinking slightly while the train speeds up).
  const float expected[3][3] = {{6.56f, 6.18f, 5.83f}, {4.59f, 4.32f, 4.08f}, {2.87f, 2.70f, 2.55f}};
  for (int train = 0; train < 3; ++train) {
    Boot();
    logic().progress().Unlock(train, 0);
    StartRun(0, train);
    for (int w = 1; w <= 3; ++w) {
      SCOPED_TRACE("train " + std::to_string(train) + " world " + std::to_string(w));
      RunUntil(40.0f * w + 0.01f);
      ASSERT_EQ(logic().clock().world(), w);
      while (!logic().progress().Unlocked(train, w) && logic().clock().time() < 40.0f * w + 20) Frames(1);
      // Never later than the threshold at entry, and only a little earlier as the train speeds up.
      const float into = logic().clock().time() - 40.0f * w;
      EXPECT_LE(into, expected[train][w - 1] + 0.02f);
      EXPECT_GE(into, expected[train][w - 1] - 0.15f);
      EXPECT_EQ(logic().clock().selectedWorld(), w);
    }
  }
}

TEST_F(Flow, AFirstRunSetsARecordAndTheRestartGuardsHold) {
  Boot();
  StartRun(0, 0);
  RunUntil(12.34f);
  Logic& l = logic();
  l.clock().SetTime(12.34f);  // clear of a rounding edge
  l.Lose();
  EXPECT_EQ(l.clock().state(), Logic::GameState::Lost);
  EXPECT_NEAR(l.progress().Record(0), 12.34f, 0.02f);
  Achievements& a = *Achievements::instance(*rt);
  EXPECT_EQ(a.titles[0], "12.3 s!");
  EXPECT_EQ(a.descriptions[0], "New record!");
  EXPECT_NEAR(rt->store().GetFloat("record0"), l.progress().Record(0), 1e-6f) << "a new best is saved at once";
  l.Lose();
  EXPECT_EQ(a.maxIt, 1) << "a second loss records nothing";

  // A tap within 0.2 s and Space within 0.3 s do nothing; a tap at 0.25 s restarts.
  Frames(4);  // 0.067 s
  Tap();
  Frames(1);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Lost);
  Frames(8);  // about 0.23 s
  Key(host::Key::Space);
  Frames(1);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Lost) << "Space waits 0.3 s";
  Tap();
  Frames(1);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing) << "the tap restarted the run";
  EXPECT_EQ(rt->activeSceneIndex(), 3);
  EXPECT_NEAR(logic().clock().time(), 0, 0.05f);
}

TEST_F(Flow, UnlockingTheSecondTrainReturnsToTheMenuWithItSelected) {
  Boot();
  StartRun(0, 0);
  RunUntil(80 + 6.3f);
  Logic& l = logic();
  ASSERT_TRUE(l.progress().Unlocked(1, 0));
  EXPECT_TRUE(l.justUnlockedTrain);
  l.Lose();
  Frames(20);
  Tap();
  Frames(2);
  EXPECT_EQ(rt->activeSceneIndex(), 2);
  EXPECT_EQ(logic().clock().mode(), Logic::Mode::Normal);
  EXPECT_FALSE(logic().justUnlockedTrain);
}

TEST_F(Flow, TheHardWinIsSavedAndSendsTheMenuOnToTheCredits) {
  Boot();
  logic().progress().Unlock(2, 0); logic().progress().Unlock(2, 3);
  StartRun(3, 2);
  EXPECT_FALSE(rt->Find("Main Camera/Water")) << "no water in world 3";
  RunUntil(160.05f);
  Logic& l = logic();
  EXPECT_TRUE(l.progress().GameWon());
  EXPECT_TRUE(l.won);
  EXPECT_TRUE(l.justWonTheGame);
  l.Lose();
  EXPECT_EQ(rt->store().GetInt("gameWon"), 1) << "saved with the new best time";
  Frames(20);
  Tap();
  Frames(3);
  EXPECT_EQ(rt->activeSceneIndex(), 4) << "the menu went straight on to the credits";
  EXPECT_EQ(logic().clock().mode(), Logic::Mode::Normal);
  EXPECT_FLOAT_EQ(logic().GetSpeedFactor(), 1.0f) << "the credits run at the normal speed";

  // The win is kept across a restart of the program.
  Boot();
  EXPECT_TRUE(logic().progress().GameWon());
}

TEST(LogicFactors, TimeAndSpeedFactorsFollowTheRunClock) {
  host::RuntimeDef def;
  def.contentDir = "/nonexistent";
  host::Runtime rt(def);
  rt.log().SetEcho(false);
  Logic& l = rt.CreateObject("Logic").AddComponent<Logic>();
  struct Row {
    float time, factor, easy, normal, hard;
  };
  const Row rows[] = {{0, 1.0f, 0.7f, 1.0f, 1.6f},     {60, 1.1f, 0.77f, 1.1f, 1.76f},
                      {120, 1.2f, 0.84f, 1.2f, 1.92f},  {160, 1.4f, 0.98f, 1.4f, 2.24f},
                      {200, 1.6f, 1.12f, 1.6f, 2.56f},  {520, 3.2f, 2.24f, 3.2f, 5.12f},
                      {900, 3.2f, 2.24f, 3.2f, 5.12f}};
  for (const Row& r : rows) {
    l.clock().SetTime(r.time);
    EXPECT_NEAR(l.GetTimeFactor(), r.factor, 1e-5f) << r.time;
    const float want[] = {r.easy, r.normal, r.hard};
    for (int m = 0; m < 3; ++m) {
      l.clock().SetMode(static_cast<Logic::Mode>(m));
      EXPECT_NEAR(l.GetSpeedFactor(), want[m], 1e-5f) << r.time << " mode " << m;
    }
  }
  l.clock().SetMode(static_cast<Logic::Mode>(7));
  EXPECT_EQ(l.GetSpeedFactor(), 1.0f);
  EXPECT_EQ(l.GetModeString(), "");
  EXPECT_EQ(l.GetMode(), 0);
  EXPECT_EQ(l.SwitchMode(-1), 0);
  EXPECT_EQ(l.SwitchMode(3), 0);
  EXPECT_EQ(static_cast<int>(l.clock().mode()), 7) << "rejected modes change nothing";
  EXPECT_EQ(l.SwitchMode(2), 2);
  EXPECT_EQ(l.GetModeString(), "High-Speed Drifter");
}

}  // namespace
