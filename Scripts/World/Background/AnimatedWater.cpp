#include "Scripts/World/Background/AnimatedWater.h"

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Control.h"
#include "Scripts/Logic.h"

namespace {
// The water lies far below the layers, so it sways a quarter as much.
constexpr float kWaterShare = 0.25f;
}  // namespace

void AnimatedWater::Start() {
  l = Logic::Find(runtime());
  position = {};
  rend = gameObject().GetComponent<host::Renderer>();
}

void AnimatedWater::Update() {
  host::Runtime& rt = runtime();
  const host::Camera* cam = host::Camera::main(rt);
  const host::Vec3 c = cam ? cam->transform().position() : host::Vec3{};
  position = {c.x, c.y, c.z, 0};
  const float frameTime = rt.time().deltaTime();
  const Control::Requests& requests = Control::requests(rt);
  bob.Step(requests.frontState, requests.backState, l ? l->GetMusicGroove(frameTime) : 0.0f, frameTime);
  const float deadTime = l ? l->clock().deadTime() : 0.0f;
  const float sway = deadTime == 0 ? 0.0f : kWaterShare * SwitchBob::Sway(static_cast<float>(rt.time().time()) - deadTime);
  if (!rend) return;
  host::Material& m = rend->sharedMaterial();
  m.SetVector("cameraPosition", position);
  m.SetVector("ownPosition", {sway, bob.deltaY * kWaterShare, 0, 0});
}
