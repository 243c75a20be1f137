#pragma once
// Keeps its object across scene loads.

#include "Host/Core/Component.h"

class DontDestroy : public host::Component {
  BOGIE_COMPONENT(DontDestroy)
 public:
  void Start() override;
};
