/*
 * Passes the stored state to the animator, so a value set before Start is shown as soon as the
 * animator is found.
 */
#include "Scripts/World/Level/DirectionLight.h"

#include "Host/Core/GameObject.h"

void DirectionLight::Start() {
  animator_ = gameObject().GetComponent<host::Animator>();
  if (animator_) animator_->SetInteger("state", state);
}

void DirectionLight::SetState(int s) {
  state = s;
  if (animator_) animator_->SetInteger("state", s);
}
