/*
 * Emits the circle in local space, with neither offset nor radius scaled here.
 */
#include "Host/Physics/CircleCollider2D.h"

#include "Host/Core/Fields.h"
#include "Host/Physics/ShapeSink.h"

namespace host {

void CircleCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("radius", radius);
}

void CircleCollider2D::Shapes(ShapeSink& out) const { out.Circle(offset, radius); }

}  // namespace host
