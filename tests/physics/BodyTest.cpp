// Bodies: motion, the transform written after each step and read back when the game moves it,
// damping, gravity, forces and mass.

#include <cmath>

#include "PhysicsFixture.h"

namespace {

using host::Rigidbody2D;
using host::Vec2;

class Bodies : public PhysicsTest {};

TEST_F(Bodies, TheBodyMovesItsTransformAndAMovedTransformMovesTheBody) {
  Rigidbody2D& rb = Body("Cart", {1, 2});
  rb.transform().SetLocalPosition({1, 2, 3});
  rb.SetVelocity({5, 0});
  Steps(50);  // one second
  EXPECT_NEAR(rb.transform().position().x, 6, 1e-3);
  EXPECT_NEAR(rb.transform().position().y, 2, 1e-3);
  EXPECT_EQ(rb.transform().position().z, 3);  // depth is the drawing's, never the body's

  // The game places the object: the body goes there and keeps its velocity.
  rb.transform().SetPosition({-4, 7, 3});
  rb.transform().SetRotation(30);
  Steps(1);
  EXPECT_NEAR(rb.position().x, -4 + 0.1f, 1e-3);
  EXPECT_NEAR(rb.position().y, 7, 1e-3);
  EXPECT_NEAR(rb.rotation(), 30, 1e-3);
  EXPECT_NEAR(rb.transform().rotation(), 30, 1e-3);
  EXPECT_NEAR(rb.velocity().x, 5, 1e-4);
}

TEST_F(Bodies, ABodyUnderAMovingParentWritesItsWorldPlacement) {
  host::GameObject& parent = rt.CreateObject("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalRotation(90);
  host::GameObject& child = rt.CreateObject("Child", &parent.transform());
  auto& rb = child.AddComponent<Rigidbody2D>();
  EXPECT_NEAR(rb.position().x, 10, 1e-5);
  rb.SetVelocity({0, 1});
  Steps(50);
  EXPECT_NEAR(child.transform().position().x, 10, 1e-3);
  EXPECT_NEAR(child.transform().position().y, 1, 1e-3);
  // In the parent's turned frame, world +y is local -x.
  EXPECT_NEAR(child.transform().localPosition().x, 1, 1e-3);
}

TEST_F(Bodies, DampingGravityScaleAndMassShapeTheMotion) {
  world().SetGravity({0, -10});
  Rigidbody2D& falling = Body("Falling", {0, 0});
  Rigidbody2D& floating = Body("Floating", {5, 0});
  floating.SetGravityScale(0);
  Rigidbody2D& damped = Body("Damped", {10, 0});
  damped.SetGravityScale(0);
  damped.SetLinearDamping(2);
  damped.SetVelocity({4, 0});
  Steps(50);
  EXPECT_NEAR(falling.velocity().y, -10, 1e-3);
  EXPECT_EQ(floating.velocity(), Vec2(0, 0));
  // Box2D damps by 1 / (1 + h c) per step: about e^-2 over a second.
  EXPECT_NEAR(damped.velocity().x, 4 * std::pow(1 / (1 + 0.02f * 2), 50), 1e-3);
  EXPECT_LT(damped.velocity().x, 0.6f);
}

TEST_F(Bodies, AForceOffTheCentreTurnsTheBodyAndMassSlowsIt) {
  Rigidbody2D& light = Body("Light", {0, 0});
  Box(light.gameObject(), {1, 1});
  Rigidbody2D& heavy = Body("Heavy", {0, 5});
  Box(heavy.gameObject(), {1, 1});
  heavy.SetMass(4);
  EXPECT_EQ(heavy.mass(), 4);
  light.AddForceAtPosition({0, 10}, {0, 0});    // at the centre
  heavy.AddForceAtPosition({0, 10}, {0.5f, 5}); // at the right edge
  Steps(1);
  // Impulse 10 N x 0.02 s on 1 kg and on 4 kg.
  EXPECT_NEAR(light.velocity().y, 0.2f, 1e-4);
  EXPECT_NEAR(heavy.velocity().y, 0.05f, 1e-4);
  EXPECT_EQ(light.angularVelocity(), 0);
  // Torque 5 N m on a 4 kg unit square (I = 4/6): 0.15 rad/s after one step.
  EXPECT_NEAR(heavy.angularVelocity(), 0.15f * 180 / 3.14159265f, 2e-2);
  Steps(1);
  EXPECT_NEAR(light.velocity().y, 0.2f, 1e-4);  // a force lasts one step
}

TEST_F(Bodies, KinematicAndStaticBodiesAreNotPushed) {
  struct Case {
    Rigidbody2D::BodyType type;
    Vec2 velocity;
    float expectedX;
  };
  for (const Case& c : {Case{Rigidbody2D::BodyType::Kinematic, {-1, 0}, 4}, Case{Rigidbody2D::BodyType::Static, {0, 0}, 5}}) {
    host::Runtime local(Def());
    local.log().SetEcho(false);
    host::GameObject& wall = local.CreateObject("Wall");
    wall.transform().SetPosition({5, 0, 0});
    auto& wallBody = wall.AddComponent<Rigidbody2D>();
    wallBody.SetBodyType(c.type);
    wallBody.SetVelocity(c.velocity);
    wall.AddComponent<host::BoxCollider2D>();
    host::GameObject& ball = local.CreateObject("Ball");
    auto& ballBody = ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<host::CircleCollider2D>();
    ballBody.SetVelocity({10, 0});
    for (int i = 0; i < 50; ++i) local.Frame(0.02);
    EXPECT_NEAR(wall.transform().position().x, c.expectedX, 1e-3) << static_cast<int>(c.type);
    EXPECT_LT(ball.transform().position().x, wall.transform().position().x - 0.9f) << static_cast<int>(c.type);
  }
}

TEST_F(Bodies, ValuesSetWhileInactiveApplyWhenTheBodyComesAlive) {
  host::GameObject& rider = rt.CreateObject("Rider");
  rider.SetActive(false);
  auto& rb = rider.AddComponent<Rigidbody2D>();
  rb.SetVelocity({3, -1});
  rb.SetLinearDamping(0);
  EXPECT_EQ(rb.body(), nullptr);
  Steps(5);
  EXPECT_EQ(rider.transform().position().x, 0);
  rider.SetActive(true);
  Steps(50);
  EXPECT_NEAR(rider.transform().position().x, 3, 1e-3);
  EXPECT_NEAR(rider.transform().position().y, -1, 1e-3);
  // Switched off it keeps its velocity for when it comes back.
  rider.SetActive(false);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4);
}

TEST_F(Bodies, ANewBodyOnADetachedObjectRollsAway) {
  // The menu's train leaving: detached, given a body without gravity or damping, sent off at (5, 0).
  world().SetGravity({0, -10});
  host::GameObject& menu = rt.CreateObject("Menu");
  host::GameObject& cart = rt.CreateObject("cart", &menu.transform());
  cart.transform().SetLocalPosition({2, 1, 0});
  menu.transform().SetLocalPosition({1, 0, 0});
  cart.transform().SetParent(nullptr);
  auto& rb = cart.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  rb.SetLinearDamping(0);
  rb.SetVelocity({5, 0});
  Steps(100);
  EXPECT_NEAR(cart.transform().position().x, 13, 1e-3);
  EXPECT_NEAR(cart.transform().position().y, 1, 1e-3);
}

}  // namespace
