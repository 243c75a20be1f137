/*
 * Passes both layer and picture through from the scene, fixing neither.
 */
#include "Scripts/Train/SpriteParticle.h"

#include "Scripts/Train/ParticlePreparer.h"

void SpriteParticle::Start() { PrepareParticles(gameObject(), layerName, sprite); }
