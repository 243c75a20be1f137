/*
 * Uses the same layer name that Movement::Start gives a bogie's own particle system.
 */
#include "Scripts/Train/Sparklez.h"

#include "Scripts/Train/ParticlePreparer.h"

void Sparklez::Start() { PrepareParticles(gameObject(), "Sparklez", sprite); }
