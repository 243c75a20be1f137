/*
 * Checks the demo flag once, at Start; a missing Logic also hides the object.
 */
#include "Scripts/Camera/DemoMark.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"

void DemoMark::Start() {
  const Logic* l = Logic::Find(runtime());
  if (!l || !l->demo) gameObject().SetActive(false);
}
