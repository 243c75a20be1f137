/*
 * Resets the game's static state, and registers a hook that saves it, resets it and returns a
 * function that restores it. State added to the reset must also be saved and restored in the hook,
 * or the first runtime would lose it.
 */
#include "Scripts/GameProcess.h"

#include <memory>

#include "Host/Core/ProcessState.h"
#include "Scripts/Achievements.h"
#include "Scripts/Control.h"
#include "Scripts/Menus/PanelResizeSafeArea.h"
#include "Scripts/SocialPlatforms.h"

void ResetGameProcessState() {
  PanelResizeSafeArea::ResetShared();
  SocialPlatforms::session.reset();
  Achievements::instance = nullptr;
  Control::frontState = Control::backState = 0;
}

void InstallGameProcessState() {
  host::InstallProcessState("game", [] {
    // The session itself goes back: completions of a sign-in under way point at it.
    auto session = std::make_shared<std::unique_ptr<SocialPlatforms::SocialSession>>(std::move(SocialPlatforms::session));
    const host::Ref<Achievements> banners = Achievements::instance;
    const int front = Control::frontState, back = Control::backState;
    std::function<void()> panels = PanelResizeSafeArea::SetSharedAside();
    ResetGameProcessState();
    // std::function needs a copyable callable, so the move-only session travels in a shared_ptr.
    // The restore is for one call: moving out of *session leaves it empty, and a second call would
    // install a null session.
    return std::function<void()>([session, banners, front, back, panels] {
      panels();
      SocialPlatforms::session = std::move(*session);
      Achievements::instance = banners;
      Control::frontState = front;
      Control::backState = back;
    });
  });
}
