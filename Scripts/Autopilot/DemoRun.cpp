#include "Scripts/Autopilot/DemoRun.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Autopilot/Autopilot.h"
#include "Scripts/Logic.h"

void DemoRun::Start() {
  l_ = Logic::Find(runtime());
  pilot_ = gameObject().GetComponent<Autopilot>();
}

bool DemoRun::PlayerPressed() const {
  const host::Input& in = runtime().input();
  for (int k = 0; k < static_cast<int>(host::Key::Count); ++k) {
    const auto key = static_cast<host::Key>(k);
    if (in.GetKeyDown(key) && !(pilot_ && pilot_->Pressed(key))) return true;
  }
  if (in.GetMouseButtonDown() || in.pads().FirstDown() != host::PadButton::Count) return true;
  for (const host::Touch& t : in.touches())
    if (t.phase == host::TouchPhase::Began) return true;
  return false;
}

void DemoRun::Update() {
  if (!l_ || !l_->demo) return;
  if (PlayerPressed()) {
    l_->EndDemo();
    return;
  }
  if (l_->clock().state() != Logic::GameState::Lost) return;
  const float now = static_cast<float>(runtime().time().time());
  if (lostSince_ < 0) lostSince_ = now;
  if (now - lostSince_ >= kWreckShown) l_->EndDemo();
}
