#pragma once
// Makes an interface rectangle take the pointer as a collider does: a press, release, drag, enter
// or exit inside the object's RectTransform reaches the object's components. Interface areas lie
// over every camera's world, and the one shown last (enabled most recently) lies over the others.

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"

namespace host {

class HitArea : public Component {
  BOGIE_COMPONENT(HitArea)
 public:
  void OnEnable() override;
  void OnDisable() override;

  /// Whether a point in pixels from the bottom-left of the screen lies in the rectangle.
  bool Contains(Vec2 screen) const;
};

}  // namespace host
