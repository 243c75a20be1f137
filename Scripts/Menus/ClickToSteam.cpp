/*
 * Serves both the store button and the panel's close button, told apart by justClose. Whether the
 * panel is active is the only memory of a first release, so closing it makes the next release
 * explain again.
 */
#include "Scripts/Menus/ClickToSteam.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Menus/MenuControl.h"

void ClickToSteam::Start() {
  if (!justClose && steamExplanation) steamExplanation->SetActive(false);
}

void ClickToSteam::OnPointerUp(const host::PointerEvent&) {
  if (menu::Blocked(blocker)) return;
  if (justClose) {
    if (steamExplanation) steamExplanation->SetActive(false);
  } else if (steamExplanation && steamExplanation->activeInHierarchy()) {
    OpenSteam();
  } else if (steamExplanation) {
    steamExplanation->SetActive(true);
  }
}

void ClickToSteam::OpenSteam() {
  // The page is ours and must arrive unaltered: nothing but https is handed to the browser.
  if (storePage.rfind("https://", 0) != 0) {
    runtime().log().Warning(gameObject().name() + ": the store page \"" + storePage + "\" is not an https address; not opened");
    return;
  }
  runtime().OpenURL(storePage);
}
