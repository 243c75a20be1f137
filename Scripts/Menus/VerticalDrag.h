#pragma once
// A vertical drag over a selector's area steps it once per stretch longer than the control's
// minimum: dragging up selects the entry below, dragging down the one above; sideways movement
// is ignored (SelectorStep gives it the selector).

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"

class VerticalDrag : public host::Component {
 public:
  /// A drag area whose stretches step at `stretch` world units.
  explicit VerticalDrag(float stretch) : minDrag(stretch) {}

  const float minDrag;     ///< length of a stretch that steps, world units
  host::Vec3 mousePos;     ///< world point where the present stretch began
  host::Vec3 deltaPos;     ///< pointer minus mousePos
  bool mouseDown = false;  ///< a stretch is anchored

  void Update() override;
  void OnPointerDown(const host::PointerEvent& e) override;
  void OnPointerDrag(const host::PointerEvent& e) override;
  void OnPointerUp(const host::PointerEvent&) override { mouseDown = false; }

  /// One frame of a drag with the pointer at world point `pointer`.
  void DragTo(host::Vec3 pointer);

 protected:
  /// Steps the selector (true: the entry above).
  virtual void Step(bool up) = 0;
};
