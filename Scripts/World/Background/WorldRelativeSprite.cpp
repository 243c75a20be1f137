#include "Scripts/World/Background/WorldRelativeSprite.h"

#include <string>

#include "Host/Core/Runtime.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Logic.h"

void WorldRelativeSprite::Start() {
  host::Runtime& rt = runtime();
  const Logic* l = Logic::Find(rt);
  const int world = l ? l->clock().world() : 0;
  auto* r = gameObject().GetComponent<host::SpriteRenderer>();
  if (world < 0 || static_cast<size_t>(world) >= sprites.size() || !r) {
    rt.log().Warning(gameObject().name() + ": WorldRelativeSprite needs a SpriteRenderer and a sprite for world " +
                     std::to_string(world) + ", but has " + std::to_string(sprites.size()) + " sprites" +
                     (r ? "" : " and no SpriteRenderer"));
    return;
  }
  r->sprite = sprites[static_cast<size_t>(world)];
}
