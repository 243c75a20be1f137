#include "Scripts/GameComponents.h"

#include "Host/Core/ComponentRegistry.h"
#include "Scripts/Utils/DontDestroy.h"
#include "Scripts/Utils/OneTimeInstantiate.h"

void RegisterGameComponents() {
  auto& r = host::ComponentRegistry::Global();
  r.Add<OneTimeInstantiate>();
  r.Add<DontDestroy>();
}
