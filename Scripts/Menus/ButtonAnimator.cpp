/*
 * Passes pointer events on to a button's Animator as hover and down; Update clears either one when
 * its own event may not come.
 */
#include "Scripts/Menus/ButtonAnimator.h"

#include "Host/Core/Runtime.h"

void ButtonAnimator::Start() {
  if (!anim) anim = gameObject().GetComponent<host::Animator>();
  // Removes this component alone, so on a desktop the button itself stays.
  if (!runtime().screen().isMobile && !worksOnDesktop) runtime().Destroy(*this);
}

void ButtonAnimator::OnPointerEnter(const host::PointerEvent&) {
  if (anim) anim->SetBool("hover", true);
}

void ButtonAnimator::OnPointerExit(const host::PointerEvent&) {
  if (anim) anim->SetBool("hover", false);
}

void ButtonAnimator::OnPointerDown(const host::PointerEvent&) {
  if (anim) anim->SetTrigger("down");
}

void ButtonAnimator::Update() {
  if (!anim) return;
  const host::Input& in = runtime().input();
  // A lifted finger leaves no hover behind.
  if (runtime().screen().isMobile && in.touchCount() == 0) {
    anim->ResetTrigger("down");
    anim->SetBool("hover", false);
  }
  // Drops a press the Animator has not used yet.
  if (in.GetMouseButtonUp()) anim->ResetTrigger("down");
}
