#pragma once
// A menu button that steps a selector one way when pressed, unless an overlay blocks it
// (SelectorStep gives it the selector).

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class StepButton : public host::Component {
 public:
  bool down = false;                    ///< the direction handed to the selector's Change
  host::Ref<host::GameObject> blocker;  ///< while active, presses are ignored

  void Fields(host::FieldVisitor& f) override {
    f("down", down);
    f("blocker", blocker);
  }
  void OnPointerDown(const host::PointerEvent&) override;

 protected:
  /// Steps the selector; `up` is the button's `down` flag, passed on unchanged.
  virtual void Step(bool up) = 0;
};
