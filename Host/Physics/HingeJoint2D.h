#pragma once
// Pins the connected body to this object's body at one point, leaving both free to turn about
// it. `anchor` is in this object's local space, `connectedAnchor` in the connected object's.
// Disabling the component removes the pin; enabling it pins the bodies again where they are.

#include "Host/Core/Math.h"
#include "Host/Physics/Joint2D.h"

namespace host {

class HingeJoint2D : public Joint2D {
  BOGIE_COMPONENT(HingeJoint2D)
 public:
  Vec2 anchor{};           ///< the pin on this object's body, in the object's local space
  Vec2 connectedAnchor{};  ///< the pin on the connected body, in its object's local space

  void Fields(FieldVisitor& f) override;

  /// The pin on this object's body, in world units.
  Vec2 worldAnchor() const;
  /// The pin on the connected body, in world units (this side's pin when there is none).
  Vec2 connectedWorldAnchor() const;

 protected:
  void Sync(PhysicsWorld& world) override;

 private:
  const b2Body* builtBody_ = nullptr;
  const b2Body* builtOwn_ = nullptr;
  Vec2 builtAnchor_{}, builtConnectedAnchor_{};
};

}  // namespace host
