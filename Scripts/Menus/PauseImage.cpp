#include "Scripts/Menus/PauseImage.h"

#include "Host/Core/ReplayPlayback.h"
#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"

void PauseImage::Start() {
  l = Logic::Find(runtime());
  forPlayer = !host::PlaysForOnlooker(runtime());
}

void PauseImage::Update() {
  const float timeScale = runtime().time().timeScale();
  // A replay's onlooker pauses his watch with its own buttons; the run's button, still taking
  // the player's recorded presses, is not his to see.
  const bool playing = forPlayer && l && l->clock().state() == Logic::GameState::Playing;
  if ((on && timeScale == 0) || !playing) {
    Show(false);
    on = false;
  } else if (!on && timeScale > 0) {
    Show(true);
    on = true;
  }
}

void PauseImage::Show(bool shown) {
  if (image) image->SetEnabled(shown);
  if (pauseIcon) pauseIcon->SetEnabled(shown);
}
