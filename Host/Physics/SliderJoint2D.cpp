/*
 * Ties the connected body to the world's ground body with a Box2D prismatic joint. Syncing
 * compares the public fields with the values the joint was built from, and rebuilds it when the
 * body, an anchor or the angle differs. Limits are adjusted on the existing joint instead.
 */
#include "Host/Physics/SliderJoint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"
#include "Host/Physics/PhysicsMath.h"
#include "Host/Physics/PhysicsWorld.h"
#include "Host/Physics/Rigidbody2D.h"

namespace host {

void SliderJoint2D::Fields(FieldVisitor& f) {
  Joint2D::Fields(f);
  f("anchor", anchor);
  f("connectedAnchor", connectedAnchor);
  f("angle", angle);
  f("useLimits", useLimits);
  f("limits", limits);
}

float SliderJoint2D::jointTranslation() const {
  return joint_ ? static_cast<const b2PrismaticJoint*>(joint_)->GetJointTranslation() : 0.0f;
}

void SliderJoint2D::Sync(PhysicsWorld& world) {
  b2Body* other = connectedB2();
  if (joint_ && (other != builtBody_ || anchor != builtAnchor_ || angle != builtAngle_ ||
                 connectedAnchor != builtConnectedAnchor_))
    Release();
  if (!other) return;
  if (!joint_) {
    const Vec3 scale = connectedBody->transform().lossyScale();
    b2PrismaticJointDef def;
    def.bodyA = &world.ground();
    def.bodyB = other;
    def.localAnchorA = ToB2(anchor);
    // Box2D bodies have no scale, so the object's scale is multiplied into the anchor here.
    def.localAnchorB = ToB2(Vec2{connectedAnchor.x * scale.x, connectedAnchor.y * scale.y});
    def.localAxisA.Set(std::cos(Radians(angle)), std::sin(Radians(angle)));
    // A prismatic joint also locks rotation, so the body keeps the angle it has at this moment.
    def.referenceAngle = other->GetAngle();
    def.enableLimit = useLimits;
    def.lowerTranslation = limits.min;
    // An upper limit below the lower one collapses to it: min 2 and max -1 hold the body at 2.
    def.upperTranslation = std::max(limits.min, limits.max);
    joint_ = world.b2world().CreateJoint(&def);
    builtBody_ = other;
    builtAnchor_ = anchor;
    builtConnectedAnchor_ = connectedAnchor;
    builtAngle_ = angle;
    return;
  }
  auto* prismatic = static_cast<b2PrismaticJoint*>(joint_);
  if (prismatic->IsLimitEnabled() != useLimits) prismatic->EnableLimit(useLimits);
  if (prismatic->GetLowerLimit() != limits.min || prismatic->GetUpperLimit() != std::max(limits.min, limits.max))
    prismatic->SetLimits(limits.min, std::max(limits.min, limits.max));
}

}  // namespace host
