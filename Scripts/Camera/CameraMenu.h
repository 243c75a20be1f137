#pragma once
// The menu's camera: its left edge on the scene's left edge (inside the screen's safe area),
// panned sideways by dragging up to the crew's workshop, with a flick that glides on. Past a
// third of the way the crew goes to work; back at the start they return.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Math.h"

class MoveToPoint;

class CameraMenu : public host::Component {
  BOGIE_COMPONENT(CameraMenu)
 public:
  static constexpr float maxX = 15.17f;         ///< furthest pan, world x of the camera
  static constexpr float changeFactor = 1.3f;   ///< the crew works past minX times this
  static constexpr float kMaxGlide = 30;        ///< fastest flick, world units per second

  // ---- set in the scene
  std::vector<host::Ref<MoveToPoint>> others;  ///< the crew sent to work by the pan
  float minWidth = 0;  ///< narrowest view, world units: a narrower screen zooms out (0: never)

  // ---- placement
  int res[2] = {0, 0};  ///< pixel width and height at the last placement
  float minX = 0;       ///< the camera's x with the view's left edge on the scene's
  host::Vec3 to;        ///< where the camera stands

  // ---- the pan
  float pixelToWorld = 0;
  host::Vec3 lastMousePos, deltaMousePos, vel;

  void Fields(host::FieldVisitor& f) override {
    f("others", others);
    f("minWidth", minWidth);
  }
  void Start() override;
  void Update() override;

  /// One pointer step of a drag to `newPos` (pixels).
  void MouseMove(host::Vec3 newPos);

 private:
  void Place();
  void SwitchCrew();

  float baseSize_ = 0;
  int working_ = -1;  // the crew switch's last side: -1 none yet, 0 idle, 1 working
};
