// Joints: a slider holding a body on a world line with limits, re-aimed at run time; hinges
// keeping two bodies pinned to a driven third, and letting go when disabled.

#include <cmath>

#include "PhysicsFixture.h"

namespace {

using host::Vec2;

constexpr float kDegree = 3.14159265f / 180;

/// Distance of `p` from the line through `anchor` at `degrees`, and how far along it p lies.
struct LinePlace {
  float off, along;
};
LinePlace PlaceOn(Vec2 p, Vec2 anchor, float degrees) {
  const Vec2 d{std::cos(degrees * kDegree), std::sin(degrees * kDegree)};
  const Vec2 r = p - anchor;
  return {std::abs(r.x * d.y - r.y * d.x), r.Dot(d)};
}

class Joints : public PhysicsTest {};

TEST_F(Joints, ASliderHoldsItsBodyOnTheLineUpToTheLimitAndCanBeReaimed) {
  const Vec2 anchor{10.3f, 2.5f};
  host::Rigidbody2D& bogie = Body("Bogie", anchor);
  Box(bogie.gameObject(), {0.4f, 0.4f}, true);
  auto& slider = rt.CreateObject("Rails").AddComponent<host::SliderJoint2D>();
  slider.connectedBody = &bogie;
  slider.anchor = anchor;
  slider.angle = 25;
  slider.limits = {-1.5f, 3.3f};
  float worstOff = 0;
  for (int i = 0; i < 100; ++i) {
    bogie.AddForceAtPosition({40, 0}, bogie.position());  // pushed along, not along the line
    Steps(1);
    worstOff = std::max(worstOff, PlaceOn(bogie.position(), anchor, 25).off);
  }
  EXPECT_LT(worstOff, 0.01f);
  EXPECT_NEAR(PlaceOn(bogie.position(), anchor, 25).along, 3.3f, 0.01f);
  EXPECT_NEAR(slider.jointTranslation(), 3.3f, 0.01f);
  // The transform follows: the object stands where the body is.
  EXPECT_NEAR(bogie.transform().position().y, anchor.y + 3.3f * std::sin(25 * kDegree), 0.01f);

  // Re-aimed mid-run, flat through the next piece: it is brought onto the new line within a few steps.
  const Vec2 next{14, 3};
  slider.anchor = next;
  slider.angle = 0;
  slider.limits = {-7.5f, 7.5f};
  for (int i = 0; i < 10; ++i) {
    bogie.AddForceAtPosition({40, 0}, bogie.position());
    Steps(1);
  }
  EXPECT_LT(PlaceOn(bogie.position(), next, 0).off, 0.01f);
  for (int i = 0; i < 200; ++i) {
    bogie.AddForceAtPosition({40, 0}, bogie.position());
    Steps(1);
    worstOff = std::max(worstOff, PlaceOn(bogie.position(), next, 0).off);
  }
  EXPECT_LT(worstOff, 0.01f);
  EXPECT_NEAR(bogie.position().x, next.x + 7.5f, 0.01f);

  // Clearing the connected body lets the bogie leave its rail.
  slider.connectedBody = nullptr;
  bogie.SetVelocity({0, 5});
  Steps(10);
  EXPECT_FALSE(slider.isConnected());
  EXPECT_GT(bogie.position().y, next.y + 0.9f);
}

TEST_F(Joints, ChangedLimitsAloneKeepTheJointAndMoveTheStop) {
  host::Rigidbody2D& bogie = Body("Bogie", {0, 0});
  auto& slider = rt.CreateObject("Rails").AddComponent<host::SliderJoint2D>();
  slider.connectedBody = &bogie;
  slider.limits = {-1, 1};
  bogie.SetVelocity({5, 0});
  Steps(50);
  EXPECT_NEAR(bogie.position().x, 1, 0.01f);
  slider.limits = {-1, 2};
  bogie.SetVelocity({5, 0});
  Steps(50);
  EXPECT_NEAR(bogie.position().x, 2, 0.01f);
  slider.useLimits = false;
  bogie.SetVelocity({5, 0});
  Steps(50);
  EXPECT_GT(bogie.position().x, 4);
  EXPECT_NEAR(bogie.position().y, 0, 1e-3);
}

TEST_F(Joints, HingesKeepTheirBogiesPinnedToTheDrivenBodyUntilDisabled) {
  host::Rigidbody2D& train = Body("Train", {0, 0});
  Box(train.gameObject(), {3, 0.5f});
  host::Rigidbody2D& front = Body("Front", {1.5f, 0});
  host::Rigidbody2D& back = Body("Back", {-1.5f, 0});
  host::HingeJoint2D* hinges[2] = {&train.gameObject().AddComponent<host::HingeJoint2D>(),
                                   &train.gameObject().AddComponent<host::HingeJoint2D>()};
  hinges[0]->connectedBody = &front;
  hinges[0]->anchor = {1.5f, 0};
  hinges[1]->connectedBody = &back;
  hinges[1]->anchor = {-1.5f, 0};
  const float anchorDistance = (hinges[0]->anchor - hinges[1]->anchor).Length();
  float worstPin = 0, worstStretch = 0;
  for (int i = 0; i < 200; ++i) {
    // Driven along a curve: the velocity is set every step, its direction turning.
    const float heading = 0.01f * static_cast<float>(i);
    train.SetVelocity(Vec2{std::cos(heading), std::sin(heading)} * 8);
    Steps(1);
    for (const host::HingeJoint2D* h : hinges)
      worstPin = std::max(worstPin, (h->worldAnchor() - h->connectedWorldAnchor()).Length());
    const float between = (hinges[0]->connectedBody->position() - hinges[1]->connectedBody->position()).Length();
    worstStretch = std::max(worstStretch, std::abs(between - anchorDistance));
  }
  EXPECT_LT(worstPin, 0.01f);
  EXPECT_LT(worstStretch, 0.01f);
  EXPECT_GT(front.position().Length(), 10);  // dragged along

  for (host::HingeJoint2D* h : hinges) h->SetEnabled(false);
  EXPECT_FALSE(hinges[0]->isConnected());
  front.SetVelocity({0, 3});
  back.SetVelocity({0, -3});
  train.SetVelocity({0, 0});
  Steps(25);
  const float between = (front.position() - back.position()).Length();
  EXPECT_GT(between, anchorDistance + 1);

  // Enabled again, they are pinned where they are now.
  for (host::HingeJoint2D* h : hinges) h->SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(hinges[0]->isConnected());
}

TEST_F(Joints, AJointLetsGoWhenItsBodyGoesAndHoldsAgainWhenItComesBack) {
  host::Rigidbody2D& bogie = Body("Bogie", {0, 0});
  auto& slider = rt.CreateObject("Rails").AddComponent<host::SliderJoint2D>();
  slider.connectedBody = &bogie;
  slider.limits = {-1, 1};
  Steps(1);
  ASSERT_TRUE(slider.isConnected());
  bogie.gameObject().SetActive(false);
  EXPECT_FALSE(slider.isConnected());
  bogie.gameObject().SetActive(true);
  bogie.SetVelocity({0, 5});
  Steps(10);
  EXPECT_TRUE(slider.isConnected());
  EXPECT_NEAR(bogie.position().y, 0, 0.01f);
  // Handed to another body: the first goes free, the second is held from the next step.
  host::Rigidbody2D& other = Body("Other", {0, 0.5f});
  slider.connectedBody = &other;
  bogie.SetVelocity({0, 5});
  other.SetVelocity({0, 5});
  Steps(10);
  EXPECT_GT(bogie.position().y, 0.9f);
  EXPECT_NEAR(other.position().y, 0, 0.01f);  // pulled onto the line and held there
  rt.Destroy(other.gameObject());
  Steps(2);
  EXPECT_FALSE(slider.connectedBody);
  EXPECT_FALSE(slider.isConnected());
}

}  // namespace
