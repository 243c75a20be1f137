#include "Scripts/World/Background/ParallaxBackground.h"

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Control.h"
#include "Scripts/Logic.h"
#include "Scripts/Values.h"

void ParallaxBackground::Start() {
  l = Logic::Find(runtime());
}

void ParallaxBackground::Update() {
  host::Runtime& rt = runtime();
  const float frameTime = static_cast<float>(rt.time().deltaTime());
  const Control::Requests& requests = Control::requests(rt);
  bob.Step(requests.frontState, requests.backState, l ? l->GetMusicGroove(frameTime) : 0.0f, frameTime);
  const float deadTime = l ? l->clock().deadTime() : 0.0f;
  deltaX = deadTime == 0 ? 0.0f : SwitchBob::Sway(static_cast<float>(rt.time().time()) - deadTime);

  const host::Camera* cam = host::Camera::main(rt);
  const host::Vec3 camPos = cam ? cam->transform().position() : host::Vec3{};
  pos = transform().position();
  pos.y = (camPos.y + baseY) * (1 - parallax.y) - baseY + (parallax.y - 1) * Values::addedParallax * bob.deltaY;
  pos.x = camPos.x * (1 - parallax.x) + (parallax.x - 1) * Values::addedParallax * deltaX;
  transform().SetPosition(pos);
}
