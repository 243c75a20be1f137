#pragma once
// Keeps its object only in the development environment (a run started with --dev): developers'
// overlays stay out of the players' game.

#include "Host/Core/Component.h"

class DevelopmentOnly : public host::Component {
  BOGIE_COMPONENT(DevelopmentOnly)
 public:
  void Awake() override;
};
