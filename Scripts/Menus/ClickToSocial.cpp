/*
 * Finds Logic anew on each press and asks the SocialPlatforms beside it for the achievements;
 * without either, the press does nothing.
 */
#include "Scripts/Menus/ClickToSocial.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/SocialPlatforms.h"

void ClickToSocial::OnPointerDown(const host::PointerEvent&) {
  if (blocker && blocker->activeInHierarchy()) return;
  const Logic* l = Logic::Find(runtime());
  if (SocialPlatforms* s = l ? l->gameObject().GetComponent<SocialPlatforms>() : nullptr) s->ShowAchievements();
}
