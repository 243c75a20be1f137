#pragma once
// The hover and press look of a menu button. A button that only wants it on phones drops it on
// a desktop.

#include "Host/Animation/Animator.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class ButtonAnimator : public host::Component {
  BOGIE_COMPONENT(ButtonAnimator)
 public:
  host::Ref<host::Animator> anim;  ///< bool "hover", trigger "down"; the object's own when unset
  bool worksOnDesktop = true;      ///< false: no hover or press look on a desktop

  void Fields(host::FieldVisitor& f) override {
    f("anim", anim);
    f("worksOnDesktop", worksOnDesktop);
  }
  void Start() override;
  void Update() override;
  void OnPointerEnter(const host::PointerEvent&) override;
  void OnPointerExit(const host::PointerEvent&) override;
  void OnPointerDown(const host::PointerEvent&) override;
};
