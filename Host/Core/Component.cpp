/*
 * Reaches the transform and runtime through the owner, and reports a changed enable flag to the
 * runtime for objects in a scene.
 */
#include "Host/Core/Component.h"

#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"

namespace host {

Transform& Component::transform() const { return owner_->transform(); }

Runtime& Component::runtime() const { return owner_->runtime(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_ && owner_->inScene()) owner_->runtime().RefreshComponent(*this);
}

}  // namespace host
