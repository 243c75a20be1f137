#pragma once
// A picture that differs by phone platform (a store badge, a service icon); the game ships the
// Android one everywhere.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Video/SpriteRenderer.h"

class PlatformSprite : public host::Component {
  BOGIE_COMPONENT(PlatformSprite)
 public:
  host::Ref<host::SpriteRenderer> sprite;  ///< where it shows; the object's own when unset
  host::Asset<host::Sprite> android, ios;

  void Fields(host::FieldVisitor& f) override {
    f("sprite", sprite);
    f("android", android);
    f("ios", ios);
  }
  void Awake() override {
    if (!sprite) sprite = gameObject().GetComponent<host::SpriteRenderer>();
    if (sprite) sprite->sprite = android;
  }
};
