/*
 * Start records the authored scale, then Place runs there and again each late update. Place
 * converts a pixel of the safe area to world space through the main camera and moves the object
 * there. It works from the recorded scale, so repeated calls don't accumulate.
 */
#include "Scripts/Utils/SafeAreaPin.h"

#include <algorithm>

#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"

void SafeAreaPin::Fields(host::FieldVisitor& f) {
  f("anchor", anchor);
  f("offset", offset);
  f("shortSideShare", shortSideShare);
}

void SafeAreaPin::Start() {
  startScale_ = transform().localScale();
  Place();
}

// Every frame, since a desktop window may be resized at any time.
void SafeAreaPin::LateUpdate() { Place(); }

void SafeAreaPin::Place() {
  const host::Camera* cam = host::Camera::main(runtime());
  // Without a usable camera the object stays put; the size checks also keep the divisions below
  // from using zero.
  if (!cam || cam->orthographicSize <= 0 || cam->pixelHeight() <= 0) return;
  const host::PixelRect& safe = runtime().screen().safeArea;
  host::Transform& t = transform();
  host::Vec3 scale = startScale_;
  if (shortSideShare > 0) {
    // An orthographic size of 5 on 1000 pixels gives 100 pixels per unit, so a share of 0.2 of an
    // 800 pixel side becomes 1.6 units.
    const float pixelsPerUnit = static_cast<float>(cam->pixelHeight()) / (2 * cam->orthographicSize);
    const float side = shortSideShare * std::min(safe.width, safe.height) / pixelsPerUnit;
    // Height follows the authored proportions, so the starting x scale must not be zero.
    scale = {side, side * startScale_.y / startScale_.x, startScale_.z};
    t.SetLocalScale(scale);
  }
  const host::Vec3 p = cam->ScreenToWorldPoint({safe.x + anchor.x * safe.width, safe.y + anchor.y * safe.height, 0});
  t.SetPosition({p.x + offset.x * scale.x, p.y + offset.y * scale.y, t.position().z});
}
