#include "Scripts/Camera/GUIHint.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Control.h"
#include "Scripts/Controls/ControlTexts.h"
#include "Scripts/Controls/PlayerControls.h"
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
  if (!l || !l->preferences().On(Preference::GUI) || l->clock().mode() == Logic::Mode::Normal || l->clock().mode() == Logic::Mode::Hard) {
    Clean();
    return;
  }
  // A keyboard needs no pointing at the halves of the screen.
  if (!runtime().screen().isMobile) {
    Remove(runtime(), arrowFront);
    Remove(runtime(), arrowBack);
  }
  NameControls();
}

// A pad picked up while the hint shows changes what it names.
void GUIHint::NameControls() {
  if (!words) return;
  std::string now = SteeringHint(CurrentBindings(runtime()), CurrentDevice(runtime()));
  if (now != words->text) words->text = std::move(now);
}

void GUIHint::Update() {
  if (!l) return;
  NameControls();
  const float dt = runtime().time().deltaTime();
  if (l->clock().state() == Logic::GameState::Playing) {
    if (time <= kSettleTime) {
      time += dt;
      return;
    }
    const Control::Requests& requests = Control::requests(runtime());
    if (!rightPressed && requests.frontState != 0) {
      rightPressed = true;
      Remove(runtime(), arrowFront);
    }
    if (!leftPressed && requests.backState != 0) {
      leftPressed = true;
      Remove(runtime(), arrowBack);
    }
    if (leftPressed && rightPressed) Clean();
  } else if (l->clock().state() == Logic::GameState::Lost) {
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
