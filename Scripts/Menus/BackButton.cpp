#include "Scripts/Menus/BackButton.h"

#include "Host/Core/Runtime.h"

void BackButton::Awake() {
  if (toDestroy) runtime().Destroy(*toDestroy);
}

void BackButton::Back() { runtime().LoadScene(runtime().activeSceneIndex() - 1); }
