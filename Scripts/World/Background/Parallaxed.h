#pragma once
// Moves a decoration, once, from where it was placed on the ground into the layer object of its
// level, at the spot that the parallax of that layer makes correspond to it.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class Parallaxed : public host::Component {
  BOGIE_COMPONENT(Parallaxed)
 public:
  int level = 0;  ///< the layer to move into

  void Fields(host::FieldVisitor& f) override { f("level", level); }
  void Start() override;
};
