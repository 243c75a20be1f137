/*
 * Fixes the layer name in code and takes the picture from the scene.
 */
#include "Scripts/Train/Smoke.h"

#include "Scripts/Train/ParticlePreparer.h"

void Smoke::Start() { PrepareParticles(gameObject(), "Smoke", smokeTex); }
