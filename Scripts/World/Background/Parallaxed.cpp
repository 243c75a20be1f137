/*
 * Runs once at start and finds its layers by name, so objects named "parallax0" and "parallax"
 * plus the level must exist by then. If either is missing, it logs a warning and changes nothing.
 */
#include "Scripts/World/Background/Parallaxed.h"

#include <string>

#include "Host/Core/Runtime.h"

void Parallaxed::Start() {
  host::Runtime& rt = runtime();
  host::GameObject* ground = rt.Find("parallax0");
  host::GameObject* layer = rt.Find("parallax" + std::to_string(level));
  if (!ground || !layer) {
    rt.log().Warning(gameObject().name() + ": Parallaxed finds no layer objects \"parallax0\" and \"parallax" +
                     std::to_string(level) + "\"; it stays where it was placed");
    return;
  }
  // The decoration stands for its parent's spot; a root stands for itself.
  const host::Transform* parent = transform().parent();
  const host::Vec3 p = parent ? parent->position() : transform().position();
  // Coordinates taken in the ground's space are reused unchanged in the layer's, whose own scale
  // and position then shift the spot.
  const host::Vec3 v = ground->transform().worldToLocal().Vector(p);
  // The parent must change first, since the local position set next is relative to it.
  transform().SetParent(&layer->transform());
  transform().SetLocalPosition(v);
}
