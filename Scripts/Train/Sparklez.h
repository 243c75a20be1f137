#pragma once
// A bogie's late-switch sparks: their particles drawn on the spark layer with the spark picture.

#include "Scripts/Train/ParticlePreparer.h"

class Sparklez : public LayerParticles {
  BOGIE_COMPONENT(Sparklez)
 public:
  Sparklez() : LayerParticles("Sparklez", "sprite") {}
};
