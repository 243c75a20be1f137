#pragma once
// Holds the connected body on a straight line fixed in the world: the line through `anchor` at
// `angle` degrees, and with limits between `limits.min` and `limits.max` along it from the anchor.
// The joint's own end is the world itself, so it may sit on any object.

#include "Host/Core/Math.h"
#include "Host/Physics/Joint2D.h"
#include "Host/Physics/JointLimits.h"

namespace host {

class SliderJoint2D : public Joint2D {
  BOGIE_COMPONENT(SliderJoint2D)
 public:
  Vec2 anchor{};           ///< a world point on the line
  Vec2 connectedAnchor{};  ///< the point of the connected body held on the line, in its own frame
  float angle = 0;         ///< direction of the line in degrees, counter-clockwise from +x
  bool useLimits = true;   ///< whether the translation limits hold
  JointLimits limits{};    ///< translation range along the line, from the anchor

  void Fields(FieldVisitor& f) override;

  /// How far the connected body's point is along the line from the anchor (0 when not connected).
  float jointTranslation() const;

 protected:
  void Sync(PhysicsWorld& world) override;

 private:
  // The values the Box2D joint was made with: a prismatic joint cannot change its axis.
  const b2Body* builtBody_ = nullptr;
  Vec2 builtAnchor_{}, builtConnectedAnchor_{};
  float builtAngle_ = 0;
};

}  // namespace host
