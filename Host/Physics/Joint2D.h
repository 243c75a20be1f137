#pragma once
// The base of the joints: a Box2D joint that follows its component. Changes made at run time
// (in handlers too) take effect from the next physics step, when the world brings the Box2D
// joint in line with the component; disabling the component removes the constraint at once.

#include "Host/Core/Component.h"
#include "Host/Core/Ref.h"

class b2Body;
class b2Joint;

namespace host {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;  ///< the body held by the joint; none: the joint holds nothing

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// True while a Box2D joint exists (both ends have bodies and the component is live).
  bool isConnected() const { return joint_ != nullptr; }

 protected:
  /// Creates, changes or removes the Box2D joint to match the component.
  virtual void Sync(PhysicsWorld& world) = 0;
  /// Removes the Box2D joint, if any.
  void Release();
  /// The connected body's Box2D body, or null.
  b2Body* connectedB2() const;

  b2Joint* joint_ = nullptr;
  PhysicsWorld* world_ = nullptr;  // set while registered

 private:
  friend class PhysicsWorld;
};

}  // namespace host
