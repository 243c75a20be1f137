#pragma once
// What jitters when the train is wrecked or a switch comes late: the run's follow camera and the
// control pads. The wreck and the late switch find them by this class and shake them.

#include "Host/Core/Component.h"
#include "Host/Core/GameObject.h"
#include "Host/Core/Math.h"

class Shakeable : public host::Component {
 public:
  /// Starts a shake of `amount`, restarting a running one.
  virtual void Shake(host::Vec2 amount) = 0;

  /// Shakes everything on `o` itself that shakes, in the order of its components.
  static void ShakeOn(const host::GameObject& o, host::Vec2 amount) {
    for (Shakeable* s : o.GetComponents<Shakeable>()) s->Shake(amount);
  }
  /// Shakes everything on `o` and the active objects below it that shakes, depth first.
  static void ShakeBelow(const host::GameObject& o, host::Vec2 amount) {
    for (Shakeable* s : o.GetComponentsInChildren<Shakeable>()) s->Shake(amount);
  }
};
