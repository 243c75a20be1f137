#pragma once
// The lamp of a one-pass rail: shows the way the rail is set to.

#include "Host/Animation/Animator.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class DirectionLight : public host::Component {
  BOGIE_COMPONENT(DirectionLight)
 public:
  int state = 0;  ///< the way shown: -1 down, 0 straight, +1 up

  static void Messages(host::MessageTable<DirectionLight>& m) { m.On("SetState", &DirectionLight::SetState); }
  void Fields(host::FieldVisitor& f) override { f("state", state); }
  void Start() override;

  /// Shows way `s`; reached as the message "SetState" from the lamp's rail.
  void SetState(int s);

 private:
  host::Ref<host::Animator> animator_;
};
