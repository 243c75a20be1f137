#pragma once
// Goes back one scene (to the title from the menu); a press on it does the same, so a phone
// without an Escape key can go back. Removes a given object when created.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class BackButton : public host::Component {
  BOGIE_COMPONENT(BackButton)
 public:
  host::Ref<host::GameObject> toDestroy;  ///< removed as soon as the button exists

  void Fields(host::FieldVisitor& f) override { f("toDestroy", toDestroy); }
  void Start() override;
  void OnPointerDown(const host::PointerEvent&) override { Back(); }

  /// Loads the previous scene.
  void Back();
};
