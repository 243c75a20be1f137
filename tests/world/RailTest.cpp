// Rails: the ways drawn at start, the one-pass flips and what the lamp and the piece's own
// animation show.

#include <array>
#include <map>

#include "Host/Animation/Animator.h"
#include "Scripts/World/Level/DirectionLight.h"
#include "Scripts/World/Level/Rail.h"
#include "tests/world/LevelFixture.h"

namespace {

using Type = Rail::RailType;

class RailTest : public LevelFixture {
 protected:
  // Fills in the fields before any frame has run, so Start finds them in place. Callers that need
  // more, such as a fixed way or an animator, must add it before their first call of Frames.
  Rail& MakeRail(Type type, bool onePass, bool withLamp = false) {
    host::GameObject& o = rt->CreateObject("rail");
    Rail& r = o.AddComponent<Rail>();
    r.type = type;
    r.onePass = onePass;
    if (withLamp) {
      host::GameObject& lamp = rt->Instantiate(rt->LoadTemplate("Rails/Lamp"))->transform().gameObject();
      r.directionLight = &lamp;
    }
    return r;
  }
};

struct StartCase {
  Type type;
  bool onePass;
  std::array<double, 3> expected;  // chance of -1, 0, +1
};

class RailStartWays : public RailTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RailStartWays, FollowTheDrawTable) {
  const StartCase c = GetParam();
  Rail& rail = MakeRail(c.type, c.onePass);
  // With 12000 draws the share of a way with chance 1/2 has a standard deviation of about 0.0046,
  // so the tolerance of 0.02 is more than four of them. Fewer draws would call for a wider
  // tolerance.
  constexpr int kDraws = 12000;
  std::array<int, 3> seen{};
  for (int i = 0; i < kDraws; ++i) {
    // Start is called directly and repeatedly on one rail, and each call draws anew. The rail has
    // no lamp, so the one-pass cases also need Start to cope with an empty directionLight.
    rail.Start();
    ASSERT_GE(rail.passState, -1);
    ASSERT_LE(rail.passState, 1);
    // Adding 1 turns the ways -1, 0 and +1 into the indices 0, 1 and 2. The two asserts above keep
    // the index within the array.
    ++seen[static_cast<size_t>(rail.passState + 1)];
  }
  for (size_t w = 0; w < 3; ++w) {
    // A way with no chance is checked exactly, because the tolerance would let about 240 wrong
    // draws pass.
    if (c.expected[w] == 0) {
      EXPECT_EQ(seen[w], 0) << "way " << static_cast<int>(w) - 1 << " must never be drawn";
    } else {
      EXPECT_NEAR(seen[w] / static_cast<double>(kDraws), c.expected[w], 0.02) << "way " << static_cast<int>(w) - 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RailStartWays,
                         ::testing::Values(StartCase{Type::open, false, {0.5, 0, 0.5}},
                                           StartCase{Type::open, true, {0.5, 0, 0.5}},
                                           StartCase{Type::three, true, {0.5, 0, 0.5}},
                                           StartCase{Type::up, true, {0, 2.0 / 3, 1.0 / 3}},
                                           StartCase{Type::down, true, {1.0 / 3, 2.0 / 3, 0}},
                                           StartCase{Type::three, false, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
                                           StartCase{Type::up, false, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
                                           StartCase{Type::straight, false, {1.0 / 3, 1.0 / 3, 1.0 / 3}}));

struct FlipCase {
  Type type;
  int start;
  std::vector<int> after;  // ways after the first, second, ... pass
};

class RailFlips : public RailTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(RailFlips, ConsecutiveBogiesFindAnotherWay) {
  const FlipCase c = GetParam();
  Rail& rail = MakeRail(c.type, true, true);
  // Must be set before the first frame, otherwise Start would draw a way over the starting one.
  rail.fixedState = true;
  rail.passState = c.start;
  Frames(1);
  for (int expected : c.after) {
    // NextPassState only works out the way from the current one; SetState stores it and hands it
    // on to the lamp.
    rail.SetState(rail.NextPassState());
    EXPECT_EQ(rail.passState, expected);
    EXPECT_EQ(rail.directionLight->GetComponent<DirectionLight>()->state, expected) << "the lamp follows";
  }
}

// A three-way piece that starts at 0 goes to -1 and then swaps between the two sides without
// returning to 0. The up and down pieces swap between 0 and their one side.
INSTANTIATE_TEST_SUITE_P(Table, RailFlips,
                         ::testing::Values(FlipCase{Type::three, 0, {-1, 1, -1}}, FlipCase{Type::up, 0, {1, 0, 1, 0}},
                                           FlipCase{Type::down, 0, {-1, 0, -1, 0}},
                                           FlipCase{Type::open, 1, {-1, 1, -1}}, FlipCase{Type::straight, -1, {1, -1}}));

TEST_F(RailTest, OnePassPieceShowsItsWayOnLampAndAnimation) {
  Rail& rail = MakeRail(Type::three, true, true);
  host::Animator& own = rail.gameObject().AddComponent<host::Animator>();
  own.controller = host::AssetLibrary<host::AnimatorController>::Get(*rt, "rail-lamp");
  Frames(2);
  host::Animator* lampAnimator = rail.directionLight->GetComponent<host::Animator>();
  ASSERT_NE(lampAnimator, nullptr);
  EXPECT_EQ(own.GetInteger("state"), rail.passState);
  EXPECT_EQ(lampAnimator->GetInteger("state"), rail.passState);
  rail.SetState(-rail.passState);
  EXPECT_EQ(own.GetInteger("state"), rail.passState);
  EXPECT_EQ(lampAnimator->GetInteger("state"), rail.passState);
  Frames(1);
  EXPECT_EQ(lampAnimator->currentState(), rail.passState > 0 ? "up" : "down");
}

TEST_F(RailTest, PieceThatIsNotOnePassNeverTouchesLampOrAnimation) {
  Rail& rail = MakeRail(Type::three, false, true);
  DirectionLight& lamp = *rail.directionLight->GetComponent<DirectionLight>();
  lamp.state = 7;  // no way: shows whether anyone wrote to it
  host::Animator& own = rail.gameObject().AddComponent<host::Animator>();
  own.controller = host::AssetLibrary<host::AnimatorController>::Get(*rt, "rail-lamp");
  own.SetInteger("state", 5);
  Frames(2);
  EXPECT_EQ(lamp.state, 7);
  EXPECT_EQ(own.GetInteger("state"), 5);
}

TEST_F(RailTest, FixedStateKeepsAndShowsTheTemplateWay) {
  Rail& rail = MakeRail(Type::open, true, true);
  rail.fixedState = true;
  rail.passState = 0;  // a way an open piece would never draw
  // SetState is not called here, so the start alone must keep the given way and bring it to the
  // lamp.
  Frames(2);
  EXPECT_EQ(rail.passState, 0);
  EXPECT_EQ(rail.directionLight->GetComponent<DirectionLight>()->state, 0);
}

}  // namespace
