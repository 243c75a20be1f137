#pragma once
// The lamp of a one-pass rail: shows the way the rail is set to.

#include "Host/Animation/Animator.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class DirectionLight : public host::Component {
  BOGIE_COMPONENT(DirectionLight)
 public:
  int state = 0;  ///< the way shown: -1 down, 0 straight, +1 up

  void Fields(host::FieldVisitor& f) override { f("state", state); }
  void Start() override;

  /// Shows way `s`; the lamp's rail calls it as its way changes.
  void SetState(int s);

 private:
  host::Ref<host::Animator> animator_;
};
