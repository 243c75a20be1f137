#include "Scripts/Menus/ClickToSocial.h"

#include "Host/Core/Runtime.h"
#include "Scripts/SocialPlatforms.h"

void ClickToSocial::OnPointerDown(const host::PointerEvent&) {
  if (blocker && blocker->activeInHierarchy()) return;
  host::GameObject* logic = runtime().FindWithTag("Logic");
  if (SocialPlatforms* s = logic ? logic->GetComponent<SocialPlatforms>() : nullptr) s->ShowAchievements();
}
