// The bogie's choice of way at a rail piece, the joint line it lays, the switch sounds and the
// one-pass switches it flips; picking up and taking pieces; the late switch; death and the rider.

#include <cmath>

#include "Host/Audio/AudioSource.h"
#include "Host/Video/ParticleSystem.h"
#include "Scripts/Camera/CameraFollow.h"
#include "Scripts/Train/JointLines.h"
#include "tests/train/TrainFixture.h"

namespace {
using RT = Rail::RailType;

// One row is one call of UpdateSlider by the front bogie. The request is the held direction in
// Control::frontState, with 1 for up, -1 for down and 0 for none.
struct WayCase {
  const char* name;
  RT type;
  bool onePass;
  int passState;
  int request;
  int way;              // expected: 1 up, 0 straight, -1 down
  // True only where an ordinary piece with a choice really turns the bogie. Forced turns (just_up,
  // just_down) and one-pass pieces stay silent here.
  bool switchSound;     // the successful-switch sound plays
  int newPassState;     // the piece's state afterwards
};

// Ordinary pieces obey the key if they have that branch, and an open one falls back on passState
// when no key is held. One-pass pieces obey passState instead, except that a key still wins on an
// open one. After the pass the state flips from its old value, not from the way taken: up swaps 1
// and 0, down goes from -1 to 0, and the others go from 1 or 0 to -1 and from -1 to 1. So
// one_pass_open_key_beats_state goes up from state -1 and leaves 1.
const WayCase kWays[] = {
    {"straight", RT::straight, false, 1, 1, 0, false, 1},
    {"up_held", RT::up, false, 0, 1, 1, true, 0},
    {"up_not_held", RT::up, false, 0, 0, 0, false, 0},
    {"up_down_held", RT::up, false, 0, -1, 0, false, 0},
    {"down_held", RT::down, false, 0, -1, -1, true, 0},
    {"down_not_held", RT::down, false, 1, 0, 0, false, 1},
    {"three_up", RT::three, false, 0, 1, 1, true, 0},
    {"three_down", RT::three, false, 0, -1, -1, true, 0},
    {"three_none", RT::three, false, 1, 0, 0, false, 1},
    {"open_key_beats_state", RT::open, false, -1, 1, 1, true, -1},
    {"open_down_key", RT::open, false, 1, -1, -1, true, 1},
    {"open_follows_state_up", RT::open, false, 1, 0, 1, true, 1},
    {"open_follows_state_down", RT::open, false, -1, 0, -1, true, -1},
    {"open_rests_straight", RT::open, false, 0, 0, 0, false, 0},
    {"just_up_ignores_down", RT::just_up, false, 0, -1, 1, false, 0},
    {"just_up_one_pass", RT::just_up, true, 0, 0, 1, false, -1},
    {"just_down", RT::just_down, false, 0, 1, -1, false, 0},
    {"just_down_one_pass_up", RT::just_down, true, 1, 0, 1, false, -1},
    {"just_down_one_pass_down", RT::just_down, true, -1, 0, -1, false, 1},
    {"one_pass_straight_up", RT::straight, true, 1, -1, 1, false, -1},
    {"one_pass_up_set_up", RT::up, true, 1, 0, 1, false, 0},
    {"one_pass_up_set_straight", RT::up, true, 0, 1, 0, false, 1},
    {"one_pass_down_set_down", RT::down, true, -1, 1, -1, false, 0},
    {"one_pass_three_down", RT::three, true, -1, 1, -1, false, 1},
    {"one_pass_three_straight", RT::three, true, 0, 1, 0, false, -1},
    {"one_pass_open_key_up", RT::open, true, 0, 1, 1, false, -1},
    {"one_pass_open_state_down", RT::open, true, -1, 0, -1, false, 1},
    {"one_pass_open_key_beats_state", RT::open, true, -1, 1, 1, false, 1},
    {"one_pass_open_key_down", RT::open, true, 0, -1, -1, false, -1},
};

class Ways : public TrainLine, public ::testing::WithParamInterface<WayCase> {};

TEST_P(Ways, LaysTheJointLineOfTheChosenWay) {
  const WayCase& c = GetParam();
  BootAndStart();
  Control::requests(*rt).frontState = c.request;
  Rail& piece = Piece(c.type, 10, 2, c.onePass, c.passState);
  Movement& m = frontBogie();
  m.UpdateSlider(piece);

  const host::SliderJoint2D& j = *m.slider;
  const JointLine& line = JointLines::Of(c.way);
  EXPECT_EQ(m.currentDirection, c.way);
  EXPECT_FLOAT_EQ(j.angle, line.angle);
  EXPECT_FLOAT_EQ(j.anchor.x, 10 + line.anchorOffset.x);
  EXPECT_FLOAT_EQ(j.anchor.y, 2 + line.anchorOffset.y);
  EXPECT_TRUE(j.useLimits);
  EXPECT_FLOAT_EQ(j.limits.min, line.lower);
  EXPECT_FLOAT_EQ(j.limits.max, line.upper);
  EXPECT_EQ(m.successfulSwitchAudio->isPlaying(), c.switchSound);
  EXPECT_EQ(piece.passState, c.newPassState);
}

// The row's name becomes the test's name, so it must be unique in the table and hold only letters,
// digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Table, Ways, ::testing::ValuesIn(kWays),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TrainLine, OnePassThreeWaySendsTheBogiesApart) {
  BootAndStart();
  Control::requests(*rt) = {1, 1};
  Rail& piece = Piece(RT::three, 10, 2, true, 1);
  frontBogie().UpdateSlider(piece);
  EXPECT_EQ(frontBogie().currentDirection, 1);
  EXPECT_EQ(piece.passState, -1);
  EXPECT_TRUE(logic().changeAudio->isPlaying());
  backBogie().UpdateSlider(piece);
  EXPECT_EQ(backBogie().currentDirection, -1);
  EXPECT_EQ(piece.passState, 1);
}

TEST_F(TrainLine, OnePassSwitchClicksOnlyWhilePlaying) {
  BootAndStart();
  logic().clock().SetState(Logic::GameState::Lost);
  Rail& piece = Piece(RT::three, 10, 2, true, 1);
  frontBogie().UpdateSlider(piece);
  EXPECT_EQ(piece.passState, -1);
  EXPECT_FALSE(logic().changeAudio->isPlaying());
}

TEST_F(TrainLine, SetRailTakesAPieceOnceAndClearsTheNextOne) {
  BootAndStart();
  Movement& m = frontBogie();
  Control::requests(*rt).frontState = 1;
  Rail& piece = Piece(RT::up);
  m.nextRail = &piece;
  m.SetRail(&piece);
  EXPECT_EQ(m.currentRail.get(), &piece);
  EXPECT_EQ(m.nextRail.get(), nullptr);
  EXPECT_EQ(m.currentDirection, 1);
  // Taking it again changes nothing, even with another request.
  Control::requests(*rt).frontState = 0;
  m.SetRail(&piece);
  EXPECT_EQ(m.currentDirection, 1);
}

TEST_F(TrainLine, TheNearerOfTwoPiecesAheadStays) {
  BootAndStart();
  Movement& m = frontBogie();
  const host::Vec3 at = m.transform().position();
  Rail& far = Piece(RT::straight, at.x + 3, at.y);
  Rail& near = Piece(RT::straight, at.x + 1, at.y);
  Rail& behind = Piece(RT::straight, at.x - 1, at.y);
  // This piece is closer in x than the near one, but 1.2 units above the bogie. It must be ignored
  // for its height, just as the one behind is ignored for its x.
  Rail& high = Piece(RT::straight, at.x + 0.5f, at.y + 1.2f);
  host::ContactInfo c;
  // The first frame may already have picked up a piece of the scene's own line, which would
  // compete with those made here.
  m.nextRail = nullptr;
  c.other = &far.gameObject();
  m.OnTriggerEnter(c);
  EXPECT_EQ(m.nextRail.get(), &far);
  c.other = &near.gameObject();
  m.OnTriggerEnter(c);
  EXPECT_EQ(m.nextRail.get(), &near);
  // The far piece comes again after the near one. The nearer piece must win in either order of
  // contact, not simply the latest.
  c.other = &far.gameObject();
  m.OnTriggerEnter(c);
  EXPECT_EQ(m.nextRail.get(), &near);
  for (Rail* ignored : {&behind, &high}) {
    c.other = &ignored->gameObject();
    m.OnTriggerEnter(c);
    EXPECT_EQ(m.nextRail.get(), &near);
  }
  // Off the rails (no connected body) nothing is picked up.
  m.nextRail = nullptr;
  // The bogie counts as being on the rails while its slider joint has a connected body. Without
  // one, even the near piece that was accepted before is refused.
  m.slider->connectedBody = nullptr;
  c.other = &near.gameObject();
  m.OnTriggerEnter(c);
  EXPECT_EQ(m.nextRail.get(), nullptr);
}

TEST_F(TrainLine, AClimbingBogieWaitsUntilItIsAboveTheNextPiece) {
  BootAndStart();
  Movement& m = frontBogie();
  const host::Vec3 at = m.transform().position();
  Rail& next = Piece(RT::straight, at.x + 1, at.y + 0.3f);
  Rail* before = m.currentRail.get();
  m.nextRail = &next;
  // The upward speed is what makes the bogie wait. With the piece 0.3 above it, the first step
  // must keep the current piece.
  m.OwnRb()->SetVelocity({4, 2});
  m.FixedUpdate();
  EXPECT_EQ(m.currentRail.get(), before);
  // Lowering the piece to just under the bogie stands in for the bogie climbing past it.
  // FixedUpdate is called directly, so no physics step moves the bogie between the two checks.
  next.transform().SetPosition({at.x + 1, at.y - 0.01f, 0});
  m.FixedUpdate();
  EXPECT_EQ(m.currentRail.get(), &next);
}

struct LateCase {
  const char* name;
  RT type;
  // Negative means the bogie has not reached the piece yet: -1.0 puts the piece one unit ahead.
  float offset;   // bogie x minus the piece's x
  int request;
  bool switches;
};

// The rows close in on the window from both sides: -1.0 and 0.2 still switch, -1.125 and 0.375 do
// not. Inside the window the piece must also have the wanted branch, so an up piece refuses a
// request for down.
const LateCase kLate[] = {
    {"three_up_just_past", RT::three, 0.2f, 1, true},
    {"three_down_just_before", RT::three, -1.0f, -1, true},
    {"open_up", RT::open, 0.0f, 1, true},
    {"up_piece_up", RT::up, 0.1f, 1, true},
    {"down_piece_down", RT::down, 0.1f, -1, true},
    {"too_far_past", RT::three, 0.375f, 1, false},
    {"too_early", RT::three, -1.125f, 1, false},
    {"straight_piece", RT::straight, 0.1f, 1, false},
    {"up_piece_down", RT::up, 0.1f, -1, false},
    {"down_piece_up", RT::down, 0.1f, 1, false},
};

class LateSwitch : public TrainLine, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateSwitch, OpensOnlyJustAroundTheSwitchPoint) {
  const LateCase& c = GetParam();
  BootAndStart();
  Movement& m = frontBogie();
  const host::Vec3 at = m.transform().position();
  Rail& piece = Piece(c.type, at.x - c.offset, at.y);
  m.SetRail(&piece);  // entered straight: no key held
  ASSERT_EQ(m.currentDirection, 0);
  padShakes().clear();

  Control::requests(*rt).frontState = c.request;
  FrameWithoutStep();
  auto* sparks = m.gameObject().GetComponent<host::ParticleSystem>();
  auto* camera = object("Main Camera").GetComponent<CameraFollow>();
  EXPECT_EQ(m.almostMissed, c.switches);
  EXPECT_EQ(m.currentDirection, c.switches ? c.request : 0);
  EXPECT_EQ(sparks->isPlaying(), c.switches);
  EXPECT_EQ(camera->shake, c.switches);
  ASSERT_EQ(padShakes().size(), c.switches ? 1u : 0u);
  if (c.switches) {
    EXPECT_FLOAT_EQ(padShakes()[0].x, 0.1f);
    EXPECT_FLOAT_EQ(m.slider->angle, 25.0f * static_cast<float>(c.request));
  }
}

INSTANTIATE_TEST_SUITE_P(Window, LateSwitch, ::testing::ValuesIn(kLate),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TrainLine, HoldingTheKeyDoesNotRepeatTheLateSwitch) {
  BootAndStart();
  Movement& m = frontBogie();
  const host::Vec3 at = m.transform().position();
  Rail& piece = Piece(RT::three, at.x - 0.2f, at.y);
  m.SetRail(&piece);
  Control::requests(*rt).frontState = 1;
  FrameWithoutStep();
  ASSERT_EQ(m.currentDirection, 1);
  // The bogie is sent back to straight by hand: a held key must not switch it again.
  m.currentDirection = 0;
  m.almostMissed = false;
  padShakes().clear();
  FrameWithoutStep();
  EXPECT_FALSE(m.almostMissed);
  EXPECT_TRUE(padShakes().empty());
}

TEST_F(TrainLine, LateSwitchIsRefusedOnOnePassAndUnwantedTurnPieces) {
  BootAndStart();
  Movement& m = frontBogie();
  const host::Vec3 at = m.transform().position();
  for (bool onePass : {true, false}) {
    Control::requests(*rt).frontState = 0;
    Rail& piece = Piece(RT::three, at.x, at.y, false, 0);
    m.SetRail(&piece);
    piece.onePass = onePass;
    piece.unwantedTurn = !onePass;
    FrameWithoutStep();
    Control::requests(*rt).frontState = 1;
    FrameWithoutStep();
    EXPECT_FALSE(m.almostMissed) << (onePass ? "one-pass" : "unwanted turn");
    EXPECT_EQ(m.currentDirection, 0);
  }
}

TEST_F(TrainLine, AlmostMissedLastsUntilTheSecondPhysicsStep) {
  BootAndStart();
  Movement& m = frontBogie();
  m.almostMissed = true;
  // The flag outlives one step and falls on the next. While it is set the train body tolerates a
  // stretch, so clearing it a step earlier would shorten that grace.
  m.FixedUpdate();
  EXPECT_TRUE(m.almostMissed);
  m.FixedUpdate();
  EXPECT_FALSE(m.almostMissed);
  EXPECT_FALSE(m.missedReceived);
}

struct PushCase {
  const char* name;
  bool front;
  float otherDy;   // other bogie's height minus this one's
  float vertical;  // expected vertical push; NaN: random within ±10
};

// The vertical sign depends on which bogie is pushed: with the other one higher, the front gets
// -10 and the back gets 10. A difference of 0.4 counts as the same height, where the direction is
// random.
const PushCase kPushes[] = {
    {"front_other_higher", true, 1, -10},
    {"front_other_lower", true, -1, 10},
    {"back_other_higher", false, 1, 10},
    {"back_other_lower", false, -1, -10},
    {"same_height", true, 0.4f, NAN},
};

class DeathPush : public TrainLine, public ::testing::WithParamInterface<PushCase> {};

TEST_P(DeathPush, PushesTheBodyBackAndAwayFromTheOtherBogie) {
  const PushCase& c = GetParam();
  BootAndStart();
  Movement& m = c.front ? frontBogie() : backBogie();
  host::GameObject& other = *m.otherPlayer;
  const host::Vec3 own = m.transform().position();
  // Only the height of the other bogie changes; its x stays, so the height difference is what
  // decides the case.
  other.transform().SetPosition({other.transform().position().x, own.y + c.otherDy, 0});
  const host::Vec2 push = m.DeathPush({0, 4});
  EXPECT_FLOAT_EQ(push.x, -40);
  // NaN equals nothing, itself included, so the random case needs its own branch and can only
  // check the range.
  if (std::isnan(c.vertical)) {
    EXPECT_LE(std::fabs(push.y), 10.0f);
  } else {
    EXPECT_FLOAT_EQ(push.y, c.vertical);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, DeathPush, ::testing::ValuesIn(kPushes),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TrainLine, ATouchedBogieStopsDeadExplodesOnceAndLosesOnce) {
  BootAndStart();
  Movement& m = frontBogie();
  m.OwnRb()->SetVelocity({4, 0});
  m.Touched();
  m.Die(true);
  EXPECT_TRUE(m.dead);
  EXPECT_EQ(m.slider->connectedBody.get(), nullptr);
  EXPECT_EQ(m.currentRail.get(), nullptr);
  EXPECT_FLOAT_EQ(m.OwnRb()->velocity().x, 0);
  EXPECT_FLOAT_EQ(m.OwnRb()->linearDamping(), 2);
  EXPECT_FLOAT_EQ(body().ownRb->angularDamping(), 1.5f);
  EXPECT_FLOAT_EQ(m.trail->time, 5);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Lost);
  const float lostAt = logic().GetDeadTime();
  m.Die(true);
  EXPECT_EQ(explosions(), 1);
  EXPECT_FLOAT_EQ(logic().GetDeadTime(), lostAt);
}

TEST_F(TrainLine, AnUntouchedBogieDiesWithoutExplodingAndStaysOnItsLine) {
  BootAndStart();
  Movement& m = backBogie();
  m.Die(false);
  EXPECT_TRUE(m.dead);
  EXPECT_NE(m.slider->connectedBody.get(), nullptr);
  EXPECT_EQ(explosions(), 0);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Lost);
}

TEST_F(TrainLine, TheRiderIsThrownOnceWithTheBogiesMotion) {
  BootAndStart();
  Movement& m = frontBogie();
  // The mean velocity is set by hand because the rider takes its motion from it: 4 along x, with
  // at most 1 either way added in height.
  m.meanVel = {4, 0};
  m.ThrowPlayer();
  ASSERT_TRUE(m.thrown);
  host::GameObject& rider = *m.child;
  EXPECT_EQ(rider.transform().parent(), nullptr);
  EXPECT_TRUE(rider.activeInHierarchy());
  const host::Vec2 v = rider.GetComponent<host::Rigidbody2D>()->velocity();
  EXPECT_FLOAT_EQ(v.x, 4);
  EXPECT_LE(std::fabs(v.y), 1.0f);
  // The rider has already left the bogie's children. An unchanged count after the second throw
  // shows that nothing more was detached.
  const int children = m.transform().childCount();
  m.ThrowPlayer();
  EXPECT_EQ(m.transform().childCount(), children);
}

TEST_F(TrainLine, NoRiderIsThrownFromTheDrifterAndTheLocomotiveDriverLeavesFromTheBody) {
  BootAndStart(Logic::Mode::Hard);
  frontBogie().ThrowPlayer();
  EXPECT_FALSE(frontBogie().thrown);

  // The old runtime goes first. Boot assigns the new one only after building it, so without this
  // line both would exist for a moment.
  rt.reset();
  BootAndStart(Logic::Mode::Normal);
  const host::Vec3 bodyAt = object("Train").transform().position();
  frontBogie().ThrowPlayer();
  ASSERT_TRUE(frontBogie().thrown);
  // In Normal mode the front rider starts at the body's x, not at its own bogie's, while the back
  // rider still starts at the back bogie.
  EXPECT_FLOAT_EQ(frontBogie().child->transform().position().x, bodyAt.x);
  backBogie().ThrowPlayer();
  EXPECT_FLOAT_EQ(backBogie().child->transform().position().x, backBogie().transform().position().x);
}

TEST_F(TrainLine, TheBogieTurnsAlongItsVelocity) {
  BootAndStart();
  Movement& m = frontBogie();
  m.OwnRb()->SetVelocity({1, -1});
  FrameWithoutStep();
  EXPECT_NEAR(m.transform().rotation(), -45, 1e-3);
  // This velocity points to 45 degrees but is only about 0.14 long. Too slow to give a direction,
  // it must leave the bogie at the -45 of the frame before.
  m.OwnRb()->SetVelocity({0.1f, 0.1f});
  FrameWithoutStep();
  EXPECT_NEAR(m.transform().rotation(), -45, 1e-3);
}

}  // namespace
