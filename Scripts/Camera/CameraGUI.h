#pragma once
// The interface camera of the game scene: shows the same width on every screen, so the pads and
// the hint keep their size and place whatever the phone, and lines objects up with its edges.

#include "Host/Core/Component.h"
#include "Host/Core/GameObject.h"

class CameraGUI : public host::Component {
  BOGIE_COMPONENT(CameraGUI)
 public:
  /// The width of the view in world units.
  const float w = 20;

  void Awake() override;

  /// Puts `g` at the top or bottom edge of the view, `margin` inside it; x and z stay.
  void Align(host::GameObject& g, bool top, float margin);
};
