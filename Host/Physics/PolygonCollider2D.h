#pragma once
// A convex polygon of 3 to 8 points, shifted by the offset.

#include <vector>

#include "Host/Physics/Collider2D.h"

namespace host {

class PolygonCollider2D : public Collider2D {
  BOGIE_COMPONENT(PolygonCollider2D)
 public:
  std::vector<Vec2> points;   ///< corners in the object's local space, in either winding

  void Fields(FieldVisitor& f) override;
  void Shapes(ShapeSink& out) const override;
};

}  // namespace host
