#pragma once
// Shows, once at its start, the sprite of the world the run is in.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Video/Sprite.h"

class WorldRelativeSprite : public host::Component {
  BOGIE_COMPONENT(WorldRelativeSprite)
 public:
  std::vector<host::Asset<host::Sprite>> sprites;  ///< one per world 0-3

  void Fields(host::FieldVisitor& f) override { f("sprites", sprites); }
  void Start() override;
};
