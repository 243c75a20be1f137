// The bogie sprites' placement, rotation and animation parameters; the particle preparers; the
// template copy that replaces a placed object; the test aid that brings a body to rest.

#include "Host/Animation/Animator.h"
#include "Host/Video/ParticleSystem.h"
#include "Scripts/Train/BoggieRendering.h"
#include "Scripts/Train/DebugDie.h"
#include "Scripts/Train/EnsurePrefabInstance.h"
#include "tests/train/TrainFixture.h"

namespace {

// Requests written to Control's static front and back states are picked up by each sprite on the
// next frame and passed to two animators, its own and the rider's, as the integer "state". The
// tests set a request, run a frame and read both animators back. The last three tests use the
// train scene directly, for particles, template copies and the braking of a body.
class Sprites : public TrainLine {
 protected:
  BoggieRendering& sprite(bool front) {
    return *object(front ? "Train/FrontSprite" : "Train/BackSprite").GetComponent<BoggieRendering>();
  }
  int state(bool front) { return sprite(front).anim->GetInteger("state"); }
  int riderState(bool front) { return sprite(front).otherAnimator->GetInteger("state"); }
  bool riderEmpty(bool front) { return sprite(front).otherAnimator->GetBool("empty"); }
};

TEST_F(Sprites, FindTheirBogiesAndSitAtTheirHinges) {
  BootAndStart();
  for (bool front : {true, false}) {
    BoggieRendering& s = sprite(front);
    EXPECT_EQ(s.player.get(), &object(front ? "Player" : "Back"));
    EXPECT_EQ(s.train.get(), &object("Train"));
    const host::Vec3 local = s.transform().localPosition();
    // The positions are local to the train, so the two sprites mirror each other about its centre.
    EXPECT_FLOAT_EQ(local.x, front ? 0.75f : -0.75f);
    EXPECT_FLOAT_EQ(local.y, 0);
    EXPECT_FLOAT_EQ(local.z, -1);
  }
}

TEST_F(Sprites, ShowTheirOwnBogiesRequestWhilePlaying) {
  BootAndStart();
  Frames(1);
  EXPECT_EQ(state(true), 0);
  EXPECT_EQ(state(false), 0);
  Control::requests(*rt).frontState = 1;
  Frames(1);
  EXPECT_EQ(state(true), 1);
  EXPECT_EQ(riderState(true), 1);
  EXPECT_EQ(state(false), 0);
  EXPECT_EQ(riderState(false), 0);
  Control::requests(*rt).backState = -1;
  Frames(1);
  EXPECT_EQ(state(false), -1);
  EXPECT_EQ(riderState(false), -1);
}

TEST_F(Sprites, AfterTheLossTheRidersAreGoneWhateverTheKeys) {
  BootAndStart();
  Control::requests(*rt) = {1, 1};
  Frames(1);
  logic().Lose();
  Frames(1);
  for (bool front : {true, false}) {
    EXPECT_EQ(state(front), 0);
    EXPECT_TRUE(riderEmpty(front));
  }
}

TEST_F(Sprites, OutsideARunNothingChanges) {
  BootAndStart();
  logic().clock().SetState(Logic::GameState::Menu);
  Control::requests(*rt).frontState = 1;
  Frames(1);
  EXPECT_EQ(state(true), 0);
  EXPECT_FALSE(riderEmpty(true));
}

TEST_F(Sprites, TurnWithTheirBogies) {
  BootAndStart();
  frontBogie().OwnRb()->SetVelocity({1, 1});
  FrameWithoutStep();
  // A velocity of (1, 1) points up at 45 degrees, and the sprite takes its angle from that
  // direction.
  EXPECT_NEAR(sprite(true).transform().rotation(), 45, 1e-3);
}

TEST_F(TrainLine, ParticlePreparersSetTheLayerAndThePicture) {
  BootAndStart();
  auto* effects = object("Effects").GetComponent<host::ParticleSystem>();
  EXPECT_EQ(effects->sortingLayerName(), "Smoke");
  ASSERT_NE(effects->sharedMaterial().mainTexture(), nullptr);
  EXPECT_EQ(effects->texture.name, "probe_dot");
  // The bogies' spark emitters are put on the spark layer by the bogies themselves.
  EXPECT_EQ(object("Player").GetComponent<host::ParticleSystem>()->sortingLayerName(), "Sparklez");
}

TEST_F(TrainLine, APlacedObjectIsReplacedByAFreshTemplateCopyOnce) {
  Boot();
  // A Ref turns false once its object is destroyed, where a plain pointer would be left dangling
  // and could not be tested.
  host::Ref<host::GameObject> placed = &object("Marker");
  Frames(2);
  EXPECT_FALSE(placed);  // removed
  host::GameObject* copy = rt->Find("Marker(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->transform().Find("FromTemplate"), nullptr);
  EXPECT_FLOAT_EQ(copy->transform().position().x, 3);
  EXPECT_FLOAT_EQ(copy->transform().position().y, 4);
  // The flag marks the copy as coming from the template. Without such a mark the copy, which
  // carries the same component, could be replaced in turn, so two more frames check that it stays.
  EXPECT_TRUE(copy->GetComponent<EnsurePrefabInstance>()->fromPrefab);
  Frames(2);
  EXPECT_FALSE(copy->destroyed());
}

TEST_F(TrainLine, DebugDieBringsTheBodyToRestWithinOneAndAHalfSeconds) {
  BootAndStart();
  DebugDie& d = *object("Wreck").GetComponent<DebugDie>();
  EXPECT_FLOAT_EQ(d.vel.x, 6);
  // Steps of 0.025 s land on 0.75 s exactly.
  rt->time().SetFixedDeltaTime(0.025f);
  // The loop counts from the time already elapsed and stops 1e-4 short of 0.75, because thirty
  // additions of 0.025 may round to just below it and cost an extra step.
  const float start = d.time;
  while (d.time - start < 0.75f - 1e-4f) rt->Frame(0.025);
  // The speed falls in a straight line over 1.5 s: at 0.75 s it is 6 × (1 - 0.5) = 3.
  EXPECT_NEAR(d.rb->velocity().x, 6 * (1 - d.time / 1.5f), 1e-3f);
  EXPECT_NEAR(d.time, 0.75f, 0.03f);
  while (d.time < 1.6f) rt->Frame(0.025);
  // At 1.6 s the same line would give -0.4, so this also checks that the body stops at zero and
  // does not start backwards.
  EXPECT_FLOAT_EQ(d.rb->velocity().x, 0);
}

}  // namespace
