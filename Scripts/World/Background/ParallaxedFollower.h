#pragma once
// Keeps a decoration in the layer object of its level at the spot that corresponds to another
// object's ground position, every frame, tilted as that object is; gone when that object is.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class ParallaxedFollower : public host::Component {
  BOGIE_COMPONENT(ParallaxedFollower)
 public:
  int level = 0;                           ///< the layer to follow in
  host::Ref<host::GameObject> ground;      ///< the ground layer object
  host::Ref<host::GameObject> toFollow;    ///< the followed object: the parent as placed
  host::Ref<host::GameObject> layer;       ///< the layer object of `level`

  void Fields(host::FieldVisitor& f) override { f("level", level); }
  void Start() override;
  void Update() override;
};
