/*
 * Emits the box as a four-cornered polygon in local space, without applying the object's scale.
 */
#include "Host/Physics/BoxCollider2D.h"

#include "Host/Core/Fields.h"
#include "Host/Physics/ShapeSink.h"

namespace host {

void BoxCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("size", size);
}

void BoxCollider2D::Shapes(ShapeSink& out) const {
  const Vec2 h = size * 0.5f;
  // For a positive size the corners run counter-clockwise from the lower left.
  const Vec2 corners[4] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                           offset + Vec2{-h.x, h.y}};
  out.Polygon(corners);
}

}  // namespace host
