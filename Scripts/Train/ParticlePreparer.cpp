/*
 * Sets the sorting layer and texture of an object's particle system, and does nothing when the
 * object has none.
 */
#include "Scripts/Train/ParticlePreparer.h"

#include "Host/Video/ParticleSystem.h"

void PrepareParticles(host::GameObject& o, const std::string& layer, const host::Asset<host::Texture>& texture) {
  host::ParticleSystem* ps = o.GetComponent<host::ParticleSystem>();
  if (!ps) return;
  ps->SetSortingLayerName(layer);
  ps->texture = texture;
  ps->sharedMaterial().SetMainTexture(texture.ptr);
}
