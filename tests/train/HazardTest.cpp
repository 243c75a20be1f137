// Hazards: which contacts wreck the train, what they wreck and shake, and a run that ends on one.

#include "Scripts/Camera/CameraFollow.h"
#include "Scripts/Train/KillOnTrigger.h"
#include "tests/train/TrainFixture.h"

namespace {

// The accessors look their object up by name on each call, so no reference outlives a scene.
// cause() reads the last run from the runtime's report and is checked once a run has been lost.
class Hazards : public TrainLine {
 protected:
  KillOnTrigger& rock() { return *object("Rock").GetComponent<KillOnTrigger>(); }
  KillOnTrigger& gate() { return *object("Gate").GetComponent<KillOnTrigger>(); }
  CameraFollow& camera() { return *object("Main Camera").GetComponent<CameraFollow>(); }
  std::string cause() { return rt->Report()["lastRun"]["cause"]; }
};

TEST_F(Hazards, ABogieTouchingAHazardIsWreckedAndBothRidersFly) {
  BootAndStart();
  frontBogie().OwnRb()->SetVelocity({4, 0});
  rock().Hit(&object("Player"));
  Movement& f = frontBogie();
  EXPECT_TRUE(f.touched);
  EXPECT_TRUE(f.dead);
  EXPECT_EQ(f.slider->connectedBody.get(), nullptr);
  EXPECT_FALSE(backBogie().dead);
  EXPECT_TRUE(f.thrown);
  EXPECT_TRUE(backBogie().thrown);
  EXPECT_EQ(explosions(), 1);
  EXPECT_TRUE(camera().shake);
  EXPECT_FLOAT_EQ(camera().shakeAmount.x, 0.7f);
  ASSERT_EQ(padShakes().size(), 1u);
  EXPECT_FLOAT_EQ(padShakes()[0].y, 0.7f);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Lost);
  EXPECT_EQ(cause(), "hazard");
}

TEST_F(Hazards, ARepeatedContactSendsAgainButExplodesAndLosesOnce) {
  BootAndStart();
  rock().Hit(&object("Player"));
  // The loss time is kept before the second hit. If that hit lost the run again, the time would no
  // longer match.
  const float lostAt = logic().GetDeadTime();
  rock().Hit(&object("Player"));
  EXPECT_EQ(padShakes().size(), 2u);
  EXPECT_EQ(explosions(), 1);
  EXPECT_FLOAT_EQ(logic().GetDeadTime(), lostAt);
}

TEST_F(Hazards, TheBodyHittingAnImpassableHazardWrecksTheWholeTrain) {
  BootAndStart();
  gate().Hit(&object("Train"));
  for (Movement* m : {&frontBogie(), &backBogie()}) {
    EXPECT_TRUE(m->dead);
    EXPECT_FALSE(m->touched);
    EXPECT_TRUE(m->thrown);
    EXPECT_EQ(m->slider->connectedBody.get(), nullptr);
  }
  EXPECT_TRUE(body().exploded);
  gate().Hit(&object("Train"));
  EXPECT_EQ(explosions(), 1);  // the body's only: untouched bogies do not explode
  // Unlike the explosion, the shake goes out on each contact, so two hits leave two entries.
  EXPECT_EQ(padShakes().size(), 2u);
  EXPECT_EQ(cause(), "body");
}

TEST_F(Hazards, ThePassableHazardAndOtherObjectsLeaveTheTrainAlone) {
  BootAndStart();
  rock().Hit(&object("Train"));
  rock().Hit(&object("Player").transform().Find("Rider")->gameObject());
  gate().Hit(&object("Rails/m3"));
  EXPECT_FALSE(frontBogie().dead);
  EXPECT_FALSE(backBogie().dead);
  EXPECT_FALSE(body().exploded);
  EXPECT_TRUE(padShakes().empty());
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
}

TEST_F(Hazards, ARunDownTheLowerRailEndsOnTheRock) {
  BootAndStart();
  Control::requests(*rt) = {-1, -1};
  for (int i = 0; i < 60 * 20 && logic().clock().state() == Logic::GameState::Playing; ++i) rt->Frame(1.0 / 60);
  ASSERT_EQ(logic().clock().state(), Logic::GameState::Lost);
  const auto run = rt->Report()["lastRun"];
  EXPECT_EQ(run["cause"], "hazard");
  EXPECT_NEAR(run["x"].get<double>(), 30, 1.0);
  EXPECT_NEAR(run["y"].get<double>(), -1.8125, 0.3);
}

TEST_F(Hazards, ARunUpTheUpperRailEndsOnTheGate) {
  BootAndStart();
  Control::requests(*rt) = {1, 1};
  for (int i = 0; i < 60 * 20 && logic().clock().state() == Logic::GameState::Playing; ++i) rt->Frame(1.0 / 60);
  ASSERT_EQ(logic().clock().state(), Logic::GameState::Lost);
  EXPECT_EQ(rt->Report()["lastRun"]["cause"], "hazard");
  EXPECT_NEAR(rt->Report()["lastRun"]["y"].get<double>(), 1.8125, 0.3);
}

TEST_F(Hazards, TheMiddleRailIsPassable) {
  BootAndStart();
  for (int i = 0; i < 60 * 14; ++i) rt->Frame(1.0 / 60);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
  EXPECT_GT(object("Player").transform().position().x, 50);
  EXPECT_NEAR(object("Player").transform().position().y, 0, 0.05);
  EXPECT_NEAR(object("Back").transform().position().y, 0, 0.05);
}

}  // namespace
