#pragma once
// A circle of `radius` about the offset.

#include "Host/Physics/Collider2D.h"

namespace host {

class CircleCollider2D : public Collider2D {
  BOGIE_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;        ///< radius in the object's local space (the larger scale factor applies)

  void Fields(FieldVisitor& f) override;
  void Shapes(ShapeSink& out) const override;
};

}  // namespace host
