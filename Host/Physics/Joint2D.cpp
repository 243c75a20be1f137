/*
 * Registers the joint with its runtime's physics world while enabled, and lets go of the Box2D
 * joint on disabling.
 */
#include "Host/Physics/Joint2D.h"

#include <box2d/b2_world.h>

#include "Host/Core/Fields.h"
#include "Host/Physics/PhysicsWorld.h"
#include "Host/Physics/Rigidbody2D.h"

namespace host {

void Joint2D::Fields(FieldVisitor& f) { f("connectedBody", connectedBody); }

void Joint2D::OnEnable() { PhysicsWorld::Of(runtime()).AddJoint(*this); }

void Joint2D::OnDisable() {
  Release();
  PhysicsWorld::Of(runtime()).RemoveJoint(*this);
}

void Joint2D::Release() {
  if (joint_ && world_) world_->b2world().DestroyJoint(joint_);
  // Clearing the pointer makes repeated calls harmless; OnDisable reaches this twice, the second
  // time through RemoveJoint.
  joint_ = nullptr;
}

b2Body* Joint2D::connectedB2() const {
  const Rigidbody2D* rb = connectedBody.get();
  return rb ? rb->body() : nullptr;
}

}  // namespace host
