#pragma once
// A vertical drag over a selector's area steps it once per stretch longer than the control's
// minimum: dragging up selects the entry below, dragging down the one above; sideways movement
// is ignored. The world and train selectors differ only in the selector and the minimum.

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"

class VerticalDrag : public host::Component {
 public:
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
  /// Length of a stretch that steps, world units.
  virtual float MinDrag() const = 0;
  /// Steps the selector (true: the entry above).
  virtual void Step(bool up) = 0;
};
