#pragma once
// The base of every 2D collider: a shape on its object, with an offset and a trigger flag. A
// collider joins the nearest live body on its object or above it; with none it stands on a
// static body of its own object's that follows the object when it moves. Sizes and offsets are
// in the object's local space, so they take its world scale.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"

class b2Body;
class b2Fixture;

namespace host {

class PhysicsWorld;
class Rigidbody2D;
class ShapeSink;

class Collider2D : public Component {
 public:
  Vec2 offset{};          ///< shift of the shape in the object's local space
  bool isTrigger = false; ///< reports trigger contacts and pushes nothing

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Builds the shape again from the current values; call after changing them at run time.
  void Rebuild();
  /// The body this collider is part of (its own object's or an ancestor's), or null when it
  /// stands on its object's static body or takes part in nothing.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  /// The object whose body carries this collider (itself when it has no body above it).
  GameObject* bodyObject() const;
  /// True when the world point lies inside the shape.
  bool OverlapPoint(Vec2 world) const;

  /// Emits the shape in the object's local space.
  virtual void Shapes(ShapeSink& out) const = 0;

 private:
  friend class PhysicsWorld;

  std::vector<b2Fixture*> fixtures_;
  b2Body* body_ = nullptr;          // the Box2D body the fixtures are on
  Rigidbody2D* rigidbody_ = nullptr; // its component, or null on a static host
  bool onHost_ = false;             // on its object's static host rather than a component's body
  Affine placement_;                // collider-local to body frame, as built
};

}  // namespace host
