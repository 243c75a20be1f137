#pragma once
// Places a background layer relative to the main camera by its parallax factors, with the bob of
// the switch requests and the beat, the sway after a crash, and the menu's vertical offset.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/World/Background/SwitchBob.h"

class Logic;

class ParallaxBackground : public host::Component {
  BOGIE_COMPONENT(ParallaxBackground)
 public:
  host::Vec2 parallax{1, 1};  ///< parallax factors (x, y) of this layer
  host::Vec3 pos;             ///< the position computed this frame
  float baseY = 0;            ///< vertical offset of the layer's content
  float deltaX = 0;           ///< sideways sway after a crash
  SwitchBob bob;              ///< smoothed requests (controlDeltaY) and bob (deltaY)
  host::Ref<Logic> l;

  void Fields(host::FieldVisitor& f) override { f("parallax", parallax); }
  void Start() override;
  void Update() override;

  /// Sets the vertical offset of the layer's content.
  void SetBaseY(float newY) { baseY = newY; }
};
