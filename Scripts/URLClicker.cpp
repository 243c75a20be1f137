/*
 * Opens the address on a press unless the blocker is active or the address is empty.
 */
#include "Scripts/URLClicker.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Menus/MenuControl.h"

void URLClicker::OnPointerDown(const host::PointerEvent&) {
  if (!menu::Blocked(blocker) && !URL.empty()) runtime().OpenURL(URL);
}
