/*
 * Loads the credits scene on a press, unless menu::Blocked holds it back.
 */
#include "Scripts/Menus/ClickToCredits.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Menus/MenuControl.h"

void ClickToCredits::OnPointerDown(const host::PointerEvent&) {
  if (!menu::Blocked(blocker)) runtime().LoadScene("credits");
}
