#pragma once
// A demo run shown by the idle title screen: the autopilot drives, and the player's first key,
// click or tap (any press the autopilot did not make itself) returns to the title at once, as
// does the end of the run a moment after its crash.

#include "Host/Core/Component.h"

class Autopilot;
class Logic;

class DemoRun : public host::Component {
  BOGIE_COMPONENT(DemoRun)
 public:
  static constexpr float kWreckShown = 3;  ///< seconds the crash stays on screen before the title

  void Start() override;
  void Update() override;

  /// True when the player pressed a key, the pointer's button or a finger down this frame.
  bool PlayerPressed() const;

 private:
  host::Ref<Logic> l_;
  host::Ref<Autopilot> pilot_;
  float lostSince_ = -1;
};
