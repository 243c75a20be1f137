#include "App/Registration.h"

#include "Host/HostComponents.h"
#include "Scripts/GameComponents.h"

void RegisterAllComponents() {
  host::RegisterHostComponents();
  RegisterGameComponents();
}
