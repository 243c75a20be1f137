#include "Scripts/Control.h"

#include <algorithm>

#include "Host/Core/PerRuntime.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/PointerDispatcher.h"
#include "Scripts/Controls/PlayerControls.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"

Control::Requests& Control::requests(host::Runtime& runtime) { return host::PerRuntime<Requests>(runtime); }

void Control::Start() {
  host::Runtime& rt = runtime();
  if (host::GameObject* train = rt.FindWithTag(Tags::train)) trainAudio = train->GetComponent<host::AudioSource>();
  l = Logic::Find(rt);
}

void Control::Update() {
  host::Runtime& rt = runtime();
  const host::Input& in = rt.input();
  const Bindings& bindings = CurrentBindings(rt);
  // Down wins when both are held.
  auto pair = [&](PlayerAction down, PlayerAction up) {
    if (bindings.Held(in, down)) return -1;
    if (bindings.Held(in, up)) return 1;
    return 0;
  };
  Requests& r = requests(rt);
  r.frontState = pair(PlayerAction::FrontDown, PlayerAction::FrontUp);
  r.backState = pair(PlayerAction::BackDown, PlayerAction::BackUp);
  const float halfWidth = static_cast<float>(rt.screen().width / 2);
  const float halfHeight = static_cast<float>(rt.screen().height / 2);
  // A finger that went down on a control of the interface (the pause button) steers nothing.
  const host::PointerDispatcher* pointers = rt.GetSubsystem<host::PointerDispatcher>();
  for (const host::Touch& t : in.touches()) {
    if (pointers && pointers->PressedOnInterface(t.fingerId)) continue;
    const int way = t.position.y > halfHeight ? 1 : -1;
    (t.position.x > halfWidth ? r.frontState : r.backState) = way;
  }
  // The cart's rattle fades while the player holds a control.
  if (l && trainAudio && l->clock().mode() != Logic::Mode::Normal && l->clock().mode() != Logic::Mode::Hard) {
    const float k = std::clamp(3 * rt.time().deltaTime(), 0.0f, 1.0f);
    const float target = r.frontState != 0 || r.backState != 0 ? 0.0f : 1.0f;
    trainAudio->SetVolume(trainAudio->volume() + (target - trainAudio->volume()) * k);
  }
}

void Control::OnDestroy() { requests(runtime()) = {}; }
