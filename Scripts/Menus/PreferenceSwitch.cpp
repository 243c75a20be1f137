#include "Scripts/Menus/PreferenceSwitch.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/Menus/MenuControl.h"

void PreferenceSwitch::Start() {
  l = Logic::Find(runtime());
  anim = gameObject().GetComponent<host::Animator>();
  on = false;
  if (l) on = l->preferences().On(preference);
  if (anim) anim->SetBool("state", on);
}

void PreferenceSwitch::OnPointerDown(const host::PointerEvent&) {
  if (menu::Blocked(blocker) || !l) return;
  // Keeps the controller's answer rather than the value asked for: if it refuses to switch off,
  // the switch stays on.
  on = l->SetPref(preference, !on);
  menu::PlayOnMainCamera(runtime(), changeSound);
  if (anim) anim->SetBool("state", on);
}
