#pragma once
// What the smoke, spark and sprite-particle components share: putting the object's particle
// emitter on its sorting layer and giving it its picture.

#include <string>

#include "Host/Core/Assets.h"
#include "Host/Core/GameObject.h"
#include "Host/Video/Texture.h"

/// Puts the particle emitter of `o` (if any) on `layer` and makes `texture` its material's main texture.
void PrepareParticles(host::GameObject& o, const std::string& layer, const host::Asset<host::Texture>& texture);
