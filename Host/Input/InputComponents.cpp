#include "Host/Input/InputComponents.h"

#include "Host/Core/ComponentRegistry.h"
#include "Host/Input/FocusGroup.h"
#include "Host/Input/Focusable.h"
#include "Host/Input/HitArea.h"

namespace host {

void RegisterInputComponents() {
  auto& r = ComponentRegistry::Global();
  r.Add<HitArea>();
  r.Add<Focusable>();
  r.Add<FocusGroup>();
}

}  // namespace host
