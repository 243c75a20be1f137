// The driven train body: its speed, the visual and sound of the selected train, the break-up
// checks (stretch, order, rolling backwards) and the break-up itself.

#include <cmath>

#include "Scripts/Train/BoggieRendering.h"
#include "tests/train/TrainFixture.h"

namespace {

float Speed(host::Vec2 v) { return std::hypot(v.x, v.y); }

TEST_F(TrainLine, TheBodyStartsAtItsBaseSpeedAndIsDrivenAtTheSpeedFactor) {
  Boot();
  rt->Frame(1.0 / 60);
  TrainMaxSpeed& t = body();
  // The first frame's Start set (6, 0); the physics steps since then drive at 6 × factor.
  EXPECT_FLOAT_EQ(t.maxSpeed, 6);
  Frames(30);
  // The run clock has moved on a little: the factor is the handcart's, just above 0.7.
  const float factor = logic().GetSpeedFactor();
  EXPECT_NEAR(factor, Logic::EasySpeedFactor, 0.002f);
  EXPECT_NEAR(t.speed, 6 * factor, 0.002f);
  EXPECT_NEAR(Speed(t.ownRb->velocity()), 6 * factor, 0.05f);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
}

TEST_F(TrainLine, TheStartVelocityIsTheBaseSpeed) {
  Boot();
  // Start runs in the first frame, before its physics steps: catch the body right after it.
  rt->time().SetTimeScale(0);
  rt->Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(body().ownRb->velocity().x, 6);
  EXPECT_FLOAT_EQ(body().ownRb->velocity().y, 0);
}

struct TrainCase {
  Logic::Mode mode;
  const char* visual;
  const char* sound;
  // False for the drifter: its clip is assigned but not playing right after the start.
  bool playing;
};

class SelectedTrain : public TrainLine, public ::testing::WithParamInterface<TrainCase> {};

TEST_P(SelectedTrain, ShowsItsVisualAndPlaysItsRunningSound) {
  const TrainCase& c = GetParam();
  BootAndStart(c.mode);
  // All three names are tried, so the test also fails if a visual that was not selected is still
  // there.
  for (const char* visual : {"Cart", "Locomotive", "Drifter"})
    EXPECT_EQ(rt->Find("Train/" + std::string(visual)) != nullptr, std::string(visual) == c.visual) << visual;
  EXPECT_EQ(body().aS->clip().name, c.sound);
  EXPECT_EQ(body().aS->isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(Modes, SelectedTrain,
                         ::testing::Values(TrainCase{Logic::Mode::Easy, "Cart", "run-cart", true},
                                           TrainCase{Logic::Mode::Normal, "Locomotive", "run-steam", true},
                                           TrainCase{Logic::Mode::Hard, "Drifter", "run-highspeed", false}));

class BreakUp : public TrainLine {
 protected:
  /// Moves the back bogie so that the bogies stand `stretch` further apart than the hinges.
  void Stretch(float stretch) {
    host::Transform& back = object("Back").transform();
    const host::Vec3 front = object("Player").transform().position();
    const host::Vec3 at = back.position();
    const float dx = at.x - front.x, dy = at.y - front.y;
    const float d = std::hypot(dx, dy);
    // 1.5 is the bogies' distance at the hinges, so a stretch of 0.31 puts them 1.81 apart. The
    // back bogie moves along the line between the two, which keeps its direction but needs them
    // not to stand on the same spot.
    const float want = 1.5f + stretch;
    back.SetPosition({front.x + dx / d * want, front.y + dy / d * want, at.z});
  }
  // A break-up is all or nothing: hinges, deaths, riders, explosion and running sound must change
  // together. With false, the same list proves that none of it happened.
  void ExpectBroken(bool broken) {
    TrainMaxSpeed& t = body();
    EXPECT_EQ(!t.joints[0]->enabled(), broken);
    EXPECT_EQ(!t.joints[1]->enabled(), broken);
    EXPECT_EQ(frontBogie().dead, broken);
    EXPECT_EQ(backBogie().dead, broken);
    EXPECT_EQ(frontBogie().thrown, broken);
    EXPECT_EQ(backBogie().thrown, broken);
    EXPECT_EQ(t.exploded, broken);
    EXPECT_EQ(explosions(), broken ? 1 : 0);
    EXPECT_EQ(t.aS->isPlaying(), !broken);
  }
};

TEST_F(BreakUp, AStretchBeyondTheHingesTearsTheTrain) {
  BootAndStart();
  Stretch(0.31f);
  EXPECT_NEAR(body().Stretch(), 0.31f, 1e-4);
  body().FixedUpdate();
  ExpectBroken(true);
  // Hinges off, the sprites ride with their bogies; the bogies stay on their rail lines.
  for (const char* name : {"FrontSprite", "BackSprite"}) {
    host::GameObject* sprite = nullptr;
    for (const auto& o : rt->objects())
      if (o->name() == name) sprite = o.get();
    ASSERT_NE(sprite, nullptr);
    const bool front = std::string(name) == "FrontSprite";
    EXPECT_EQ(sprite->transform().parent(), &object(front ? "Player" : "Back").transform());
  }
  EXPECT_NE(frontBogie().slider->connectedBody.get(), nullptr);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Lost);
}

TEST_F(BreakUp, AStretchWithinTheToleranceHolds) {
  BootAndStart();
  // Together with the 0.31 that tears the train, this pins the limit between 0.29 and 0.31.
  Stretch(0.29f);
  body().FixedUpdate();
  ExpectBroken(false);
}

TEST_F(BreakUp, AStretchDuringALateSwitchHolds) {
  BootAndStart();
  for (bool front : {true, false}) {
    // The stretch is set anew in each round, and the flag is cleared at the end, so each bogie's
    // late switch is shown to be enough by itself.
    Stretch(0.31f);
    (front ? frontBogie() : backBogie()).almostMissed = true;
    body().FixedUpdate();
    ExpectBroken(false);
    (front ? frontBogie() : backBogie()).almostMissed = false;
  }
}

TEST_F(BreakUp, TheBackBogieAheadTearsTheTrainEvenWithoutStretch) {
  BootAndStart();
  host::Transform& front = object("Player").transform();
  host::Transform& back = object("Back").transform();
  const host::Vec3 f = front.position(), b = back.position();
  // Swapping the places keeps the distance, so only the order is wrong. almostMissed is set as
  // well to show that a late switch excuses a stretch but not this.
  front.SetPosition(b);
  back.SetPosition(f);
  frontBogie().almostMissed = true;
  body().FixedUpdate();
  ExpectBroken(true);
}

TEST_F(BreakUp, NothingTearsTheTrainOutsideARun) {
  BootAndStart();
  logic().clock().SetState(Logic::GameState::Menu);
  Stretch(1.0f);
  body().FixedUpdate();
  ExpectBroken(false);
  EXPECT_NEAR(Speed(body().ownRb->velocity()), body().speed, 1e-4);
}

TEST_F(BreakUp, TheRunReportNamesATornTrain) {
  BootAndStart();
  Stretch(0.5f);
  body().FixedUpdate();
  EXPECT_EQ(rt->Report()["lastRun"]["cause"], "torn");
}

TEST_F(TrainLine, RollingBackwardsKillsBothBogiesEveryFrame) {
  BootAndStart();
  body().ownRb->SetVelocity({-1, 0});
  FrameWithoutStep();
  EXPECT_TRUE(frontBogie().dead);
  EXPECT_TRUE(backBogie().dead);
  EXPECT_TRUE(frontBogie().thrown);
  EXPECT_TRUE(backBogie().thrown);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Lost);
  EXPECT_EQ(rt->Report()["lastRun"]["cause"], "backwards");
  EXPECT_FALSE(body().aS->isPlaying());
  // Dying again each frame: the dampings are put back every time.
  frontBogie().OwnRb()->SetLinearDamping(0);
  FrameWithoutStep();
  EXPECT_FLOAT_EQ(frontBogie().OwnRb()->linearDamping(), 2);
  EXPECT_EQ(explosions(), 0);
}

TEST_F(TrainLine, AfterTheLossTheBodyCoastsUndriven) {
  BootAndStart();
  Frames(10);
  logic().Lose();
  // 3 differs from the driven speed of about 4.2. If the body were still driven after the loss,
  // the step below would overwrite it.
  body().ownRb->SetVelocity({3, 0});
  body().FixedUpdate();
  EXPECT_FLOAT_EQ(body().ownRb->velocity().x, 3);
}

TEST_F(TrainLine, ExplodeSpawnsOneExplosion) {
  BootAndStart();
  body().Explode();
  body().Explode();
  EXPECT_EQ(explosions(), 1);
}

}  // namespace
