/*
 * Start detaches the object from its parent but remembers that parent; Update then maps the
 * parent's position out of the space of "parallax0" into that of the chosen layer.
 */
#include "Scripts/World/Background/ParallaxedFollower.h"

#include <cmath>
#include <string>

#include "Host/Core/Runtime.h"

void ParallaxedFollower::Start() {
  if (host::Transform* parent = transform().parent()) {
    toFollow = &parent->gameObject();
    transform().SetParent(nullptr);
    transform().SetPosition(parent->position());
  }
  host::Runtime& rt = runtime();
  ground = rt.Find("parallax0");
  layer = rt.Find("parallax" + std::to_string(level));
  if (!ground || !layer)
    rt.log().Warning(gameObject().name() + ": ParallaxedFollower finds no layer objects \"parallax0\" and \"parallax" +
                     std::to_string(level) + "\"; it does not follow");
}

void ParallaxedFollower::Update() {
  // An object placed without a parent is destroyed here too, unless other code has set toFollow.
  if (!toFollow) {
    runtime().Destroy(gameObject());
    return;
  }
  if (!ground || !layer) return;
  const host::Transform& followed = toFollow->transform();
  host::Vec3 v = ground->transform().worldToLocal().Vector(followed.position());
  v = layer->transform().localToWorld().Vector(v);
  transform().SetPosition(v + layer->transform().position());
  // fmod keeps the sign of its dividend, so 360 is added first: a rotation of -30 becomes 330.
  const float tilt = std::fmod(followed.rotation() + 360.0f, 360.0f);
  transform().SetRotation(tilt);
}
