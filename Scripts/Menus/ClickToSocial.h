#pragma once
// The menu's achievements button: a press opens the game service's achievements screen.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class ClickToSocial : public host::Component {
  BOGIE_COMPONENT(ClickToSocial)
 public:
  host::Ref<host::GameObject> blocker;  ///< while active, presses are ignored (an overlay is open)

  void Fields(host::FieldVisitor& f) override { f("blocker", blocker); }
  void OnPointerDown(const host::PointerEvent&) override;
};
