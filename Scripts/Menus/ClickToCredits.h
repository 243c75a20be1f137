#pragma once
// The menu's credits button: a press plays the credits.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class ClickToCredits : public host::Component {
  BOGIE_COMPONENT(ClickToCredits)
 public:
  host::Ref<host::GameObject> blocker;  ///< while active, presses are ignored

  void Fields(host::FieldVisitor& f) override { f("blocker", blocker); }
  void OnPointerDown(const host::PointerEvent&) override;
};
