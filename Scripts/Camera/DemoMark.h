#pragma once
// The "DEMO" mark of the run's heads-up display: shown only while the run is a demo.

#include "Host/Core/Component.h"

class DemoMark : public host::Component {
  BOGIE_COMPONENT(DemoMark)
 public:
  void Start() override;
};
