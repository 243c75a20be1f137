#pragma once
// The steam locomotive's smoke: its particles drawn on the smoke layer with the smoke picture.

#include "Scripts/Train/ParticlePreparer.h"

class Smoke : public LayerParticles {
  BOGIE_COMPONENT(Smoke)
 public:
  Smoke() : LayerParticles("Smoke", "smokeTex") {}
};
