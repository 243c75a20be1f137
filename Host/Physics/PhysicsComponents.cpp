/*
 * Hands the body, collider and joint classes to the global component registry. A further physics
 * component needs its own Add call here before content can name it through this registration.
 */
#include "Host/Physics/PhysicsComponents.h"

#include "Host/Core/ComponentRegistry.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Physics/CircleCollider2D.h"
#include "Host/Physics/EdgeCollider2D.h"
#include "Host/Physics/HingeJoint2D.h"
#include "Host/Physics/PolygonCollider2D.h"
#include "Host/Physics/Rigidbody2D.h"
#include "Host/Physics/SliderJoint2D.h"

namespace host {

void RegisterPhysicsComponents() {
  ComponentRegistry& r = ComponentRegistry::Global();
  r.Add<Rigidbody2D>();
  r.Add<BoxCollider2D>();
  r.Add<CircleCollider2D>();
  r.Add<PolygonCollider2D>();
  r.Add<EdgeCollider2D>();
  r.Add<SliderJoint2D>();
  r.Add<HingeJoint2D>();
}

}  // namespace host
