#include "Scripts/Camera/Aligned.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Tags.h"

void Aligned::Start() {
  if (host::GameObject* control = runtime().FindWithTag(Tags::control)) c = control->GetComponent<CameraGUI>();
  if (c) c->Align(gameObject(), top, margin);
}
