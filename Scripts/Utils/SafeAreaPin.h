#pragma once
// Keeps a world object at a point of the screen's safe area, as the main camera shows it, and
// optionally at one size on every screen: a button placed in the world for a 16:9 screen would
// otherwise leave a narrower one, hide under a notch, or fill a tall phone's camera.

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"

class SafeAreaPin : public host::Component {
  BOGIE_COMPONENT(SafeAreaPin)
 public:
  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void LateUpdate() override;

  host::Vec2 anchor{1, 1};  ///< the point of the safe area, fractions from its bottom-left
  host::Vec2 offset{0, 0};  ///< from that point to the object, in units of the object's scale
  float shortSideShare = 0; ///< the object's scale as a share of the safe area's shorter side (0: kept)

 private:
  void Place();
  host::Vec3 startScale_{1, 1, 1};
};
