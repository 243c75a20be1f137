#pragma once
// Tints, once at its start, every sprite of its object and the objects below it with the colour
// of the world the run is in: the rails lie in the night city's dark as the scenery does, instead
// of keeping their daylight colours.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Math.h"

class WorldRelativeTint : public host::Component {
  BOGIE_COMPONENT(WorldRelativeTint)
 public:
  std::vector<host::Color> tints;  ///< one per world 0-3, multiplying the sprites' own colours

  void Fields(host::FieldVisitor& f) override { f("tints", tints); }
  void Start() override;
};
