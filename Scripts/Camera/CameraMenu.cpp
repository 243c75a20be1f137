/*
 * Pans a camera sideways between minX and maxX. Start saves the scene's view size and calls Place,
 * which derives the zoom, the left limit and the pixel scale; Update calls Place again when the
 * pixel size changes. Each Update then damps the velocity, moves `to` by the drag or the glide,
 * clamps it and lets SwitchCrew compare it with the threshold.
 */
#include "Scripts/Camera/CameraMenu.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Menus/MoveToPoint.h"

namespace {
// The primary pointer or the first finger, and whether it is down and went down this frame.
struct Pointer {
  host::Vec3 position;
  bool held = false, pressed = false;
};

Pointer ReadPointer(const host::Input& in) {
  if (in.touchCount() > 0) {
    const host::Touch& t = in.GetTouch(0);
    return {{t.position.x, t.position.y, 0}, t.phase != host::TouchPhase::Ended, t.phase == host::TouchPhase::Began};
  }
  const host::Vec2 m = in.mousePosition();
  return {{m.x, m.y, 0}, in.GetMouseButton(), in.GetMouseButtonDown()};
}
}  // namespace

void CameraMenu::Start() {
  if (const host::Camera* cam = gameObject().GetComponent<host::Camera>()) baseSize_ = cam->orthographicSize;
  Place();
}

void CameraMenu::Place() {
  host::Camera* cam = gameObject().GetComponent<host::Camera>();
  if (!cam) return;
  const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
  res[0] = cam->pixelWidth();
  res[1] = cam->pixelHeight();
  if (w <= 0 || h <= 0) return;
  // A tall phone would show too little of the menu across: zoom out until it fits.
  cam->orthographicSize = std::max(baseSize_, minWidth / 2 * h / w);
  const host::PixelRect safe = runtime().screen().safeArea;
  const float inset = safe.width > 0 ? 2 * safe.x / safe.width : 0;
  minX = w / h * (1 - inset) * cam->orthographicSize;
  to = {minX, 0, transform().position().z};
  pixelToWorld = minX / std::floor(w / 2);
  // A resize therefore drops the current pan and puts the camera back at minX.
  transform().SetPosition(to);
}

void CameraMenu::MouseMove(host::Vec3 newPos) {
  // Old minus new, so dragging to the left moves the camera to the right.
  deltaMousePos = lastMousePos - newPos;
  lastMousePos = newPos;
  const float dt = static_cast<float>(runtime().time().deltaTime());
  // Blends in a tenth of the newest speed, so one jerky frame hardly shows; a zero dt would divide
  // by zero.
  if (dt > 0) vel = vel * 0.9f + deltaMousePos * (0.1f * pixelToWorld / dt);
  vel.x = std::clamp(vel.x, -kMaxGlide, kMaxGlide);
}

void CameraMenu::Update() {
  host::Runtime& rt = runtime();
  if (const host::Camera* cam = gameObject().GetComponent<host::Camera>();
      cam && (cam->pixelWidth() != res[0] || cam->pixelHeight() != res[1]))
    Place();
  const float dt = static_cast<float>(rt.time().deltaTime());
  // Without the clamp, a frame longer than a third of a second would reverse the glide.
  vel = vel - vel * std::clamp(3 * dt, 0.0f, 1.0f);
  const Pointer p = ReadPointer(rt.input());
  if (p.pressed) {
    // Starts the drag here; otherwise its first step would jump from where the last one ended.
    lastMousePos = p.position;
    deltaMousePos = {};
  } else if (p.held) {
    MouseMove(p.position);
  }
  if (!p.held) {
    to.x += vel.x * dt;
    deltaMousePos.x = 0;
  }
  // The lower bound is applied last, so minX wins if a wide view puts it beyond maxX.
  to.x = std::max(std::min(to.x + deltaMousePos.x * pixelToWorld, maxX), minX);
  SwitchCrew();
  transform().SetPosition(to);
}

void CameraMenu::SwitchCrew() {
  // With minX 10 the crew works once the camera is past 13.
  const int side = to.x > minX * changeFactor ? 1 : 0;
  if (side == working_) return;
  // Nothing sends the crew anywhere before the first crossing: they start idle.
  const bool first = working_ < 0;
  working_ = side;
  if (first && side == 0) return;
  for (const host::Ref<MoveToPoint>& m : others)
    if (m) m->SetState(side ? MoveToPoint::PlayerMenuState::working : MoveToPoint::PlayerMenuState::idle);
}
