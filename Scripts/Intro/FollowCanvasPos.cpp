/*
 * Copies the pivot's x and lowers the object to the pivot's y when needed, leaving z alone.
 */
#include "Scripts/Intro/FollowCanvasPos.h"

#include <algorithm>

#include "Host/Core/Transform.h"

void FollowCanvasPos::Update() {
  if (!pivot) return;
  const host::Vec3 own = transform().position();
  const host::Vec3 p = pivot->transform().position();
  // The minimum uses the object's current y: at 5 with the pivot at 3 it drops to 3, and stays
  // there if the pivot rises again.
  transform().SetPosition({p.x, std::min(own.y, p.y), own.z});
}
