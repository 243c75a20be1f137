/*
 * Switches its own object off on waking when outside the development environment.
 */
#include "Scripts/Utils/DevelopmentOnly.h"

#include "Host/Core/Runtime.h"

void DevelopmentOnly::Awake() {
  if (!runtime().screen().inDevelopmentEnvironment) gameObject().SetActive(false);
}
