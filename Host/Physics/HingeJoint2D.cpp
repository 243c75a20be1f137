/*
 * Keeps a Box2D revolute joint matched to the component. Sync compares the bodies and anchors with
 * those the joint was built from, drops the joint on any difference, and builds a new one once
 * both bodies exist. The world anchor getters use the same scaled body points as the joint.
 */
#include "Host/Physics/HingeJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"
#include "Host/Physics/PhysicsMath.h"
#include "Host/Physics/PhysicsWorld.h"
#include "Host/Physics/Rigidbody2D.h"

namespace host {

namespace {
// A local point of the object, as a point of its body: scaled by the object's scale, not rotated.
b2Vec2 BodyPoint(const Component& on, Vec2 local) {
  // A Box2D body has no scale, so the point takes it: (1, 2) under scale (2, 3) becomes (2, 6).
  const Vec3 s = on.transform().lossyScale();
  return ToB2(Vec2{local.x * s.x, local.y * s.y});
}
// The body point in the world, through the body while it exists, else through the transform.
Vec2 WorldPoint(const Component& on, const b2Body* body, Vec2 local) {
  if (body) return FromB2(body->GetWorldPoint(BodyPoint(on, local)));
  return on.transform().TransformPoint(Vec3(local)).xy();
}
}  // namespace

void HingeJoint2D::Fields(FieldVisitor& f) {
  Joint2D::Fields(f);
  f("anchor", anchor);
  f("connectedAnchor", connectedAnchor);
}

Vec2 HingeJoint2D::worldAnchor() const {
  const Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>();
  return WorldPoint(*this, own ? own->body() : nullptr, anchor);
}

Vec2 HingeJoint2D::connectedWorldAnchor() const {
  const Rigidbody2D* other = connectedBody.get();
  if (!other) return worldAnchor();
  return WorldPoint(*other, other->body(), connectedAnchor);
}

void HingeJoint2D::Sync(PhysicsWorld& world) {
  const Rigidbody2D* ownRb = gameObject().GetComponent<Rigidbody2D>();
  b2Body* own = ownRb ? ownRb->body() : nullptr;
  b2Body* other = connectedB2();
  if (joint_ && (own != builtOwn_ || other != builtBody_ || anchor != builtAnchor_ ||
                 connectedAnchor != builtConnectedAnchor_))
    Release();
  // Box2D joints need two different bodies; with one missing, a later Sync tries again.
  if (joint_ || !own || !other || own == other) return;
  b2RevoluteJointDef def;
  def.bodyA = own;
  def.bodyB = other;
  def.localAnchorA = BodyPoint(*this, anchor);
  def.localAnchorB = BodyPoint(*connectedBody, connectedAnchor);
  // The present pose counts as joint angle zero: bodies at 0.5 and 0.8 radians store 0.3.
  def.referenceAngle = other->GetAngle() - own->GetAngle();
  joint_ = world.b2world().CreateJoint(&def);
  builtOwn_ = own;
  builtBody_ = other;
  builtAnchor_ = anchor;
  builtConnectedAnchor_ = connectedAnchor;
}

}  // namespace host
