#pragma once
// What the smoke, spark and sprite-particle components share: putting the object's particle
// emitter on its sorting layer and giving it its picture.

#include <string>

#include "Host/Core/Assets.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"
#include "Host/Video/Texture.h"

/// Puts the particle emitter of `o` (if any) on `layer` and makes `texture` its material's main texture.
void PrepareParticles(host::GameObject& o, const std::string& layer, const host::Asset<host::Texture>& texture);

/// Particles of one sorting layer whose picture the scene sets under the field name the class gives.
class LayerParticles : public host::Component {
 public:
  host::Asset<host::Texture> picture;  ///< scene: the particles' picture

  void Fields(host::FieldVisitor& f) override { f(field_, picture); }
  void Start() override { PrepareParticles(gameObject(), layer_, picture); }

 protected:
  /// Particles drawn on `layer`, their picture in the scene's field `field`.
  LayerParticles(const char* layer, const char* field) : layer_(layer), field_(field) {}

 private:
  const char* layer_;
  const char* field_;
};
