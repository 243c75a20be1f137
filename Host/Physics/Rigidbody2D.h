#pragma once
// A physics body on its object. After each physics step the body writes its object's world
// position and rotation; a transform changed by the game since then moves the body there
// before the next step. Values set before the body exists (object inactive) apply when it does.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Math.h"
#include "Host/Physics/TransformStamp.h"

class b2Body;

namespace host {

class Collider2D;
class PhysicsWorld;

class Rigidbody2D : public Component {
  BOGIE_COMPONENT(Rigidbody2D)
 public:
  /// How the body moves: pushed by forces and contacts, by its velocity only, or not at all.
  enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// How the body moves.
  BodyType bodyType() const { return bodyType_; }
  /// Changes how the body moves.
  void SetBodyType(BodyType t);
  /// Mass in kilograms (dynamic bodies); the colliders give only its distribution.
  float mass() const { return mass_; }
  /// Sets the mass (values at or below zero are ignored).
  void SetMass(float kg);
  /// Linear velocity in world units per second.
  Vec2 velocity() const;
  /// Sets the linear velocity.
  void SetVelocity(Vec2 v);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  /// Sets the angular velocity in degrees per second.
  void SetAngularVelocity(float degreesPerSecond);
  /// Linear damping (slows the velocity by this fraction per second, roughly).
  float linearDamping() const { return linearDamping_; }
  /// Sets the linear damping (negative counts as 0).
  void SetLinearDamping(float d);
  /// Angular damping.
  float angularDamping() const { return angularDamping_; }
  /// Sets the angular damping (negative counts as 0).
  void SetAngularDamping(float d);
  /// Multiplier of the world's gravity on this body.
  float gravityScale() const { return gravityScale_; }
  /// Sets the gravity multiplier.
  void SetGravityScale(float s);
  /// World position of the body's origin (its object's position).
  Vec2 position() const;
  /// World rotation in degrees.
  float rotation() const;
  /// Pushes with `force` (newtons) at a world point during the next physics step.
  void AddForceAtPosition(Vec2 force, Vec2 position);
  /// The Box2D body while the component is live, else null (for the physics world and joints).
  b2Body* body() const { return body_; }

 private:
  friend class PhysicsWorld;
  void ApplyMass();

  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  float gravityScale_ = 1;
  Vec2 velocity_{};             // kept while there is no body
  float angularVelocity_ = 0;   // degrees per second, kept while there is no body

  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;  // attached colliders, kept by the world
  TransformStamp written_;              // the object's placement as the last step left it
  Vec2 pushedPosition_{};               // the body's position and angle (radians) written to it
  float pushedAngle_ = 0;
  Vec3 colliderScale_{};                // the object's scale its own colliders were built with
};

template <>
struct EnumValues<Rigidbody2D::BodyType> {
  using E = Rigidbody2D::BodyType;
  static constexpr std::pair<const char*, E> all[] = {{"Dynamic", E::Dynamic}, {"Kinematic", E::Kinematic}, {"Static", E::Static}};
};

}  // namespace host
