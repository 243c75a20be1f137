#include "Scripts/Camera/GUIHint.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Control.h"
#include "Scripts/Logic.h"

namespace {
// Keys held from the loading screen on count only once the run has shown the hint a moment.
constexpr float kSettleTime = 0.2f;

void Remove(host::Runtime& rt, const host::Ref<host::GameObject>& o) {
  if (o) rt.Destroy(*o);
}
}  // namespace

void GUIHint::Start() {
  if (text) text->text.clear();
  l = Logic::Find(runtime());
  if (!l || !l->prefs.guiOn || l->mode == Logic::Mode::Normal || l->mode == Logic::Mode::Hard) {
    Clean();
    return;
  }
  // A keyboard needs no pointing at the halves of the screen.
  if (!runtime().screen().isMobile) {
    Remove(runtime(), arrowFront);
    Remove(runtime(), arrowBack);
  }
}

void GUIHint::Update() {
  if (!l) return;
  const float dt = runtime().time().deltaTime();
  if (l->state == Logic::GameState::Playing) {
    if (time <= kSettleTime) {
      time += dt;
      return;
    }
    if (!rightPressed && Control::frontState != 0) {
      rightPressed = true;
      Remove(runtime(), arrowFront);
    }
    if (!leftPressed && Control::backState != 0) {
      leftPressed = true;
      Remove(runtime(), arrowBack);
    }
    if (leftPressed && rightPressed) Clean();
  } else if (l->state == Logic::GameState::Lost) {
    Clean();
  } else {
    time += dt;
  }
}

void GUIHint::Clean() {
  Remove(runtime(), arrowFront);
  Remove(runtime(), arrowBack);
  runtime().Destroy(gameObject());
}
