#pragma once
// The game scene's main camera: keeps the train body at a fixed share of the view width from the
// left edge with a fixed stretch of line ahead (wider for the faster trains), follows the train's
// height smoothly, refits the zoom when the screen's size changes, and shakes when the train is hit.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Video/Camera.h"
#include "Scripts/Camera/Shakeable.h"

class Logic;

class CameraFollow : public Shakeable {
  BOGIE_COMPONENT(CameraFollow)
 public:
  host::Ref<host::GameObject> player;   ///< the train body
  host::Vec2 camScale{12, 0};           ///< scene: x is the line visible ahead of the train at factor 1
  float wantedLeftPercentage = 25;      ///< scene: the train's place, percent of the width from the left
  float margin = 0;                     ///< distance from the train to the view centre
  float ratio = 1;                      ///< pixel width over pixel height
  const float shakingTime = 0.5f;
  float lastShake = 0;
  float factor = 1;
  bool shake = false;
  host::Vec2 shakeAmount{0.7f, 0.7f};
  host::Vec3 shakePosition{};
  host::Vec3 rightPosition{};
  host::Ref<Logic> l;
  int res[2] = {0, 0};                  ///< pixel size when the view was last computed

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void LateUpdate() override;

  /// Fits the view to the pixel size and the selected train: width, margin and half height.
  void CheckCameraFactor();
  /// Starts a shake of that amount, restarting a running one.
  void Shake(host::Vec2 newShake) override;

 private:
  host::Camera* OwnCamera() const;
};
