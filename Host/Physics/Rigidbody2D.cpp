/*
 * Keeps a component's motion settings and a Box2D body in step. The setters store a value and pass
 * it on if a body exists, so a value set earlier reaches the body through the definition built on
 * enabling. While the body lives, velocity and placement are read from it; on disabling, the
 * velocities are saved back for the next body. Angles are degrees outside and radians in Box2D.
 */
#include "Host/Physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"
#include "Host/Physics/PhysicsMath.h"
#include "Host/Physics/PhysicsWorld.h"

namespace host {

namespace {
b2BodyType BodyTypeToB2(Rigidbody2D::BodyType t) {
  switch (t) {
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
// A body whose colliders give it no area still turns, like a disc one unit across.
constexpr float kBareInertiaPerKg = 0.125f;
}  // namespace

void Rigidbody2D::Fields(FieldVisitor& f) {
  f("bodyType", bodyType_);
  f("mass", mass_);
  f("linearDamping", linearDamping_);
  f("angularDamping", angularDamping_);
  f("gravityScale", gravityScale_);
  f("velocity", velocity_);
  f("angularVelocity", angularVelocity_);
}

// The stamp, pushed pose and scale are recorded from the same transform the body is created at, so
// the new body starts out agreeing with its object.
void Rigidbody2D::OnEnable() {
  PhysicsWorld& world = PhysicsWorld::Of(runtime());
  b2BodyDef def;
  const Transform& t = transform();
  def.type = BodyTypeToB2(bodyType_);
  def.position = ToB2(t.position().xy());
  def.angle = Radians(t.rotation());
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = Radians(angularVelocity_);
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.gravityScale = gravityScale_;
  body_ = world.b2world().CreateBody(&def);
  written_ = TransformStamp::Of(t);
  pushedPosition_ = FromB2(def.position);
  pushedAngle_ = def.angle;
  colliderScale_ = t.lossyScale();
  ApplyMass();
  world.AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  // Both getters read the live body, so they must run before the world removes it.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  PhysicsWorld::Of(runtime()).RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType t) {
  bodyType_ = t;
  if (!body_) return;
  // Box2D recomputes mass from the fixtures when the type changes, so the chosen mass has to be
  // applied again afterwards.
  body_->SetType(BodyTypeToB2(t));
  ApplyMass();
}

void Rigidbody2D::SetMass(float kg) {
  // Written as a negated test so that NaN is refused along with zero and negatives.
  if (!(kg > 0)) return;
  mass_ = kg;
  ApplyMass();
}

// Rescales the colliders' mass distribution to the chosen mass. Box2D gives and takes inertia
// about the body's origin, so the part due to the centre's distance is removed, the rest scaled,
// and that part added back. With collider mass 2, inertia 10, centre 1 unit away and chosen mass
// 6: (10 - 2) * 3 = 24, then 24 + 6 = 30.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Starts from the fixtures' own figures, so repeated calls don't build on an earlier override.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  const float arm = b2Dot(md.center, md.center);
  if (md.mass > 0) {
    const float centroidal = (md.I - md.mass * arm) * (mass_ / md.mass);
    md.I = centroidal + mass_ * arm;
  } else {
    md.center.SetZero();
    md.I = mass_ * kBareInertiaPerKg;
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? Degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(Radians(degreesPerSecond));
}

void Rigidbody2D::SetLinearDamping(float d) {
  linearDamping_ = std::max(d, 0.0f);
  if (body_) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody2D::SetAngularDamping(float d) {
  angularDamping_ = std::max(d, 0.0f);
  if (body_) body_->SetAngularDamping(angularDamping_);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (body_) body_->SetGravityScale(s);
}

Vec2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const { return body_ ? Degrees(body_->GetAngle()) : transform().rotation(); }

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 position) {
  // Without a body the force is dropped, not kept for later; `true` wakes a sleeping body.
  if (body_) body_->ApplyForce(ToB2(force), ToB2(position), true);
}

}  // namespace host
