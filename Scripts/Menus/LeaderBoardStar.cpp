#include "Scripts/Menus/LeaderBoardStar.h"

#include "Host/Core/Runtime.h"
#include "Scripts/SocialPlatforms.h"
#include "Scripts/Tags.h"

void LeaderBoardStar::Start() {
  host::GameObject* logic = runtime().FindWithTag(Tags::logic);
  socials = logic ? logic->GetComponent<SocialPlatforms>() : nullptr;
}

void LeaderBoardStar::OnPointerDown(const host::PointerEvent&) {
  if (rails && rails->train == which && socials) socials->ShowLeaderBoard(which);
}
