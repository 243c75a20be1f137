#pragma once
// A hazard on the line: a bogie that touches it is wrecked, and so is the train body when the
// hazard is not passable. The hazard calls the bogies (Movement), the body (TrainMaxSpeed) and
// what shakes (Shakeable); they do the wrecking, and the first bogie to die loses the run.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class KillOnTrigger : public host::Component {
  BOGIE_COMPONENT(KillOnTrigger)
 public:
  bool passable = true;                 ///< scene: the train body may touch it unharmed
  const host::Vec2 shake{0.7f, 0.7f};   ///< shake sent to the camera and the control pads

  void Fields(host::FieldVisitor& f) override { f("passable", passable); }
  void OnTriggerEnter(const host::ContactInfo& c) override { Hit(c.other); }
  void OnCollisionEnter(const host::ContactInfo& c) override { Hit(c.other); }

  /// Wrecks what `other` belongs to: a bogie ("Player") always, the body ("Train") unless passable.
  void Hit(host::GameObject* other);
};
