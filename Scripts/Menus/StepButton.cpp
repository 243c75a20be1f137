/*
 * A press becomes one Step unless menu::Blocked reports the blocker.
 */
#include "Scripts/Menus/StepButton.h"

#include "Scripts/Menus/MenuControl.h"

void StepButton::OnPointerDown(const host::PointerEvent&) {
  if (!menu::Blocked(blocker)) Step(down);
}
