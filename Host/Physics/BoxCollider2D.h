#pragma once
// A rectangle of `size` centred on the offset.

#include "Host/Physics/Collider2D.h"

namespace host {

class BoxCollider2D : public Collider2D {
  BOGIE_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};           ///< width and height in the object's local space

  void Fields(FieldVisitor& f) override;
  void Shapes(ShapeSink& out) const override;
};

}  // namespace host
