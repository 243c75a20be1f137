/*
 * Enrolls the group with Navigation while it is enabled and tells which controls are its stops.
 */
#include "Host/Input/FocusGroup.h"

#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/Navigation.h"

namespace host {

void FocusGroup::OnEnable() { Navigation::Of(runtime()).Add(*this); }
void FocusGroup::OnDisable() {
  // Without a Navigation there is nothing to leave.
  if (auto* n = runtime().GetSubsystem<Navigation>()) n->Remove(*this);
}

bool FocusGroup::Holds(const Focusable& f) const {
  for (const Ref<Focusable>& a : also)
    if (a.get() == &f) return true;
  return f.group() == this;
}

}  // namespace host
