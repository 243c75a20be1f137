#pragma once
// The sprite of one bogie, a child of the train body at the bogie's hinge point: turns with the
// bogie and shows the player's switch request on its own animation and the rider's.

#include "Host/Animation/Animator.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class Logic;

class BoggieRendering : public host::Component {
  BOGIE_COMPONENT(BoggieRendering)
 public:
  bool front = false;                          ///< scene: draws the front bogie
  host::Ref<host::Animator> anim;
  host::Ref<host::Animator> otherAnimator;     ///< scene: the rider's
  host::Ref<Logic> l;
  host::Ref<host::GameObject> player;          ///< scene or found: the bogie drawn
  host::Ref<host::GameObject> train;           ///< scene or found: the train body

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
};
