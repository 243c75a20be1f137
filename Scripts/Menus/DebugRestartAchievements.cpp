/*
 * Forwards a press to Logic, found once at start, without checking game state or progress here.
 */
#include "Scripts/Menus/DebugRestartAchievements.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/Menus/MenuControl.h"

void DebugRestartAchievements::Start() { l = Logic::Find(runtime()); }

void DebugRestartAchievements::OnPointerDown(const host::PointerEvent&) {
  if (l) l->DebugResetAchievements();
}
