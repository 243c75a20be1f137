#pragma once
// The studio splash: fades the logo and its caption in and out, then loads the title scene.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/TextMesh.h"
#include "Host/Video/SpriteRenderer.h"

class Logic;

class Tandrevel : public host::Component {
  BOGIE_COMPONENT(Tandrevel)
 public:
  static constexpr float fadeTime = 0.5f;
  static constexpr float showTime = 1.5f;

  host::Ref<host::SpriteRenderer> image;
  host::Ref<host::TextMesh> text;
  host::Color textWantedColor{};
  float time = 0;
  float totalTime = 2;
  bool changed = false;
  host::Ref<Logic> l;

  void Fields(host::FieldVisitor& f) override {
    f("image", image);
    f("text", text);
  }
  void Start() override;
  void Update() override;
};
