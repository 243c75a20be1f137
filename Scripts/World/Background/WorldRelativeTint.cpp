#include "Scripts/World/Background/WorldRelativeTint.h"

#include <string>

#include "Host/Core/Runtime.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Logic.h"

namespace {
// The product replaces the old colour, so a second pass would tint again: 1 becomes 0.5, then
// 0.25. Objects without a renderer still pass the tint on to their children.
void Tint(host::Transform& t, const host::Color& c) {
  if (auto* r = t.gameObject().GetComponent<host::SpriteRenderer>())
    r->color = {r->color.r * c.r, r->color.g * c.g, r->color.b * c.b, r->color.a * c.a};
  for (host::Transform* child : t.children()) Tint(*child, c);
}
}  // namespace

void WorldRelativeTint::Start() {
  host::Runtime& rt = runtime();
  const Logic* l = Logic::Find(rt);
  const int world = l ? l->clock().world() : 0;
  if (world < 0 || static_cast<size_t>(world) >= tints.size()) {
    rt.log().Warning(gameObject().name() + ": WorldRelativeTint needs a tint for world " + std::to_string(world) +
                     ", but has " + std::to_string(tints.size()));
    return;
  }
  Tint(transform(), tints[static_cast<size_t>(world)]);
}
