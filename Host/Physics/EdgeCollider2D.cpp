/*
 * Turns an ordered list of points into a chain of edges for the shape sink.
 */
#include "Host/Physics/EdgeCollider2D.h"

#include "Host/Core/Fields.h"
#include "Host/Physics/ShapeSink.h"

namespace host {

void EdgeCollider2D::Fields(FieldVisitor& f) {
  Collider2D::Fields(f);
  f("points", points);
}

void EdgeCollider2D::Shapes(ShapeSink& out) const {
  if (points.size() < 2) out.Refuse("an edge needs at least 2 points");
  // Neighbours are joined, so 3 points give 2 edges.
  for (size_t i = 1; i < points.size(); ++i) out.Edge(points[i - 1] + offset, points[i] + offset);
}

}  // namespace host
