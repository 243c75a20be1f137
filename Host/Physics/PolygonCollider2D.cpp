/*
 * Shifts a collider's corners by its offset for the sink to validate.
 */
#include "Host/Physics/PolygonCollider2D.h"

#include "Host/Core/Fields.h"
#include "Host/Physics/ShapeSink.h"

namespace host {

void PolygonCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("points", points);
}

void PolygonCollider2D::Shapes(ShapeSink& out) const {
  std::vector<Vec2> shifted;
  shifted.reserve(points.size());
  // Added before the sink maps, so scale affects the offset too.
  for (Vec2 p : points) shifted.push_back(p + offset);
  out.Polygon(shifted);
}

}  // namespace host
