#pragma once
// A developer's overlay: plots the main camera's horizontal travel against time with a pool of
// small points, one moved to the newest sample each frame. Steady motion draws straight, evenly
// spaced sawtooth lines; a hitch in the camera shows as a kink.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"

class CameraMovementCanvasDebug : public host::Component {
  BOGIE_COMPONENT(CameraMovementCanvasDebug)
 public:
  host::Ref<host::Image> pointPrefab;        ///< scene: the template point, hidden at start
  host::Ref<host::RectTransform> display;    ///< scene: the graph's area, 0 to 1 across and up
  host::Ref<host::GameObject> cam;
  int pointCount = 256;                      ///< scene
  std::vector<host::Ref<host::Image>> points;
  int frameCount = 0;
  float lastFrameTimePos = 0;
  float verticalCameraDisplayMeters = 50;    ///< scene: camera travel that fills the height once
  float horizontalCameraDisplaySeconds = 5;  ///< scene: time that fills the width once
  float bottomPos = 0;

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void LateUpdate() override;
};
