#include "Scripts/Camera/CameraFollow.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"

void CameraFollow::Fields(host::FieldVisitor& f) {
  f("camScale", camScale);
  f("wantedLeftPercentage", wantedLeftPercentage);
}

host::Camera* CameraFollow::OwnCamera() const {
  if (host::Camera* own = gameObject().GetComponent<host::Camera>()) return own;
  return host::Camera::main(runtime());
}

void CameraFollow::CheckCameraFactor() {
  host::Camera* cam = OwnCamera();
  if (!cam) return;
  res[0] = cam->pixelWidth();
  res[1] = cam->pixelHeight();
  ratio = res[1] > 0 ? static_cast<float>(res[0]) / static_cast<float>(res[1]) : 1.0f;
  factor = 1 + 0.25f * static_cast<float>(l ? l->GetMode() : 0);
  // With camScale.x 9, factor 1 and 10 percent, width is 10 and margin 1; at a ratio of 2 the
  // orthographic size is 2.5.
  const float width = camScale.x * factor * 100 / (100 - wantedLeftPercentage);
  margin = wantedLeftPercentage * width / 100;
  cam->orthographicSize = width / ratio * 0.5f;
}

void CameraFollow::Start() {
  host::Runtime& rt = runtime();
  player = rt.FindWithTag(Tags::train);
  l = Logic::Find(rt);
  CheckCameraFactor();
  const host::Vec3 train = player ? player->transform().position() : host::Vec3{};
  rightPosition = {train.x + margin, train.y, transform().position().z};
}

void CameraFollow::LateUpdate() {
  host::Camera* cam = OwnCamera();
  if (cam && (cam->pixelWidth() != res[0] || cam->pixelHeight() != res[1])) CheckCameraFactor();
  const host::Vec3 train = player ? player->transform().position() : rightPosition;
  const float now = static_cast<float>(runtime().time().time());
  const float dt = runtime().time().deltaTime();
  rightPosition.x = std::max(2 * margin, train.x + margin);
  // Height closes a dt share of the gap each frame; the clamp keeps a frame longer than one second
  // from overshooting.
  rightPosition.y += (train.y - rightPosition.y) * std::clamp(dt, 0.0f, 1.0f);
  rightPosition.z = transform().position().z;
  if (shake && now - lastShake < shakingTime) {
    host::Random& random = runtime().random();
    const float ox = random.Range(-shakeAmount.x, shakeAmount.x);
    const float oy = random.Range(-shakeAmount.y, shakeAmount.y);
    shakePosition = {rightPosition.x + ox, rightPosition.y + oy, rightPosition.z};
    // The offset fades as t grows: halfway through shakingTime, 0.4 shows as 0.2.
    const float t = std::clamp((now - lastShake) / shakingTime, 0.0f, 1.0f);
    transform().SetPosition({shakePosition.x + (rightPosition.x - shakePosition.x) * t,
                             shakePosition.y + (rightPosition.y - shakePosition.y) * t, rightPosition.z});
  } else {
    shake = false;
    transform().SetPosition(rightPosition);
  }
}

void CameraFollow::Shake(host::Vec2 newShake) {
  lastShake = static_cast<float>(runtime().time().time());
  shake = true;
  shakeAmount = newShake;
}
