/*
 * Hands this object to the tagged CameraGUI with its edge and margin.
 */
#include "Scripts/Camera/Aligned.h"

#include "Host/Core/Runtime.h"

void Aligned::Start() {
  if (host::GameObject* control = runtime().FindWithTag("Control")) c = control->GetComponent<CameraGUI>();
  if (c) c->Align(gameObject(), top, margin);
}
