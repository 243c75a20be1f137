#pragma once
// The steam locomotive's smoke: its particles drawn on the smoke layer with the smoke picture.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Video/Texture.h"

class Smoke : public host::Component {
  BOGIE_COMPONENT(Smoke)
 public:
  host::Asset<host::Texture> smokeTex;  ///< scene: the particles' picture

  void Fields(host::FieldVisitor& f) override { f("smokeTex", smokeTex); }
  void Start() override;
};
