#pragma once
// Any other sprite particles (explosion debris, skid dust): drawn on a chosen sorting layer with
// a chosen picture.

#include <string>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Video/Texture.h"

class SpriteParticle : public host::Component {
  BOGIE_COMPONENT(SpriteParticle)
 public:
  std::string layerName;               ///< scene: the sorting layer
  host::Asset<host::Texture> sprite;   ///< scene: the particles' picture

  void Fields(host::FieldVisitor& f) override {
    f("layerName", layerName);
    f("sprite", sprite);
  }
  void Start() override;
};
