#pragma once
// An interface object that stands at the top or bottom edge of the interface camera's view.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/Camera/CameraGUI.h"

class Aligned : public host::Component {
  BOGIE_COMPONENT(Aligned)
 public:
  bool top = true;            ///< scene: the top edge, else the bottom one
  float margin = 0;           ///< scene: distance kept from the edge, world units
  host::Ref<CameraGUI> c;     ///< the interface camera, found at start-up

  void Fields(host::FieldVisitor& f) override {
    f("top", top);
    f("margin", margin);
  }
  void Start() override;
};
