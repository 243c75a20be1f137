#include "Scripts/Menus/BackButton.h"

#include "Host/Core/Runtime.h"

// At its first step: a scene being built does not take removals yet.
void BackButton::Start() {
  if (toDestroy) runtime().Destroy(*toDestroy);
}

void BackButton::Back() { runtime().LoadScene(runtime().activeSceneIndex() - 1); }
