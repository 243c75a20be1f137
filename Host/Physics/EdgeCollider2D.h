#pragma once
// A line of straight segments through its points, shifted by the offset; it has no inside.

#include <vector>

#include "Host/Physics/Collider2D.h"

namespace host {

class EdgeCollider2D : public Collider2D {
  BOGIE_COMPONENT(EdgeCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}}; ///< the line's points in the object's local space

  void Fields(FieldVisitor& f) override;
  void Shapes(ShapeSink& out) const override;
};

}  // namespace host
