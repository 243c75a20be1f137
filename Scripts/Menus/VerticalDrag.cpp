#include "Scripts/Menus/VerticalDrag.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Menus/MenuControl.h"

void VerticalDrag::Update() {
  if (runtime().input().GetMouseButtonUp()) mouseDown = false;
}

// The first stretch starts where the finger went down, not where the first movement took it.
void VerticalDrag::OnPointerDown(const host::PointerEvent& e) {
  mouseDown = true;
  mousePos = menu::PointerInWorld(runtime(), e.screen);
}

void VerticalDrag::OnPointerDrag(const host::PointerEvent& e) { DragTo(menu::PointerInWorld(runtime(), e.screen)); }

void VerticalDrag::DragTo(host::Vec3 pointer) {
  if (!mouseDown) {
    mouseDown = true;
    mousePos = pointer;
  }
  deltaPos = pointer - mousePos;
  if (deltaPos.y > minDrag) {
    mouseDown = false;
    Step(false);
  } else if (deltaPos.y < -minDrag) {
    mouseDown = false;
    Step(true);
  }
}
