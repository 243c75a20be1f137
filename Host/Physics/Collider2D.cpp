/*
 * Enters a collider in the physics world while it is enabled and answers queries from the fixtures
 * and body that PhysicsWorld, a friend, keeps in it.
 */
#include "Host/Physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "Host/Core/Fields.h"
#include "Host/Physics/PhysicsMath.h"
#include "Host/Physics/PhysicsWorld.h"
#include "Host/Physics/Rigidbody2D.h"

namespace host {

void Collider2D::Fields(FieldVisitor& f) {
  f("offset", offset);
  f("isTrigger", isTrigger);
}

void Collider2D::OnEnable() { PhysicsWorld::Of(runtime()).AddCollider(*this); }

void Collider2D::OnDisable() { PhysicsWorld::Of(runtime()).RemoveCollider(*this); }

void Collider2D::Rebuild() {
  // A disabled collider is left alone.
  if (isActiveAndEnabled()) PhysicsWorld::Of(runtime()).Reattach(*this, true);
}

GameObject* Collider2D::bodyObject() const {
  return rigidbody_ ? &rigidbody_->gameObject() : &gameObject();
}

bool Collider2D::OverlapPoint(Vec2 world) const {
  // One fixture containing the point is enough; without fixtures the answer is false.
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(world))) return true;
  return false;
}

}  // namespace host
