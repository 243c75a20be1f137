#pragma once
// A bogie's late-switch sparks: their particles drawn on the spark layer with the spark picture.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Video/Texture.h"

class Sparklez : public host::Component {
  BOGIE_COMPONENT(Sparklez)
 public:
  host::Asset<host::Texture> sprite;  ///< scene: the particles' picture

  void Fields(host::FieldVisitor& f) override { f("sprite", sprite); }
  void Start() override;
};
