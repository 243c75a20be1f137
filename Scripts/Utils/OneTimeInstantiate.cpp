#include "Scripts/Utils/OneTimeInstantiate.h"

#include "Host/Core/Runtime.h"

void OneTimeInstantiate::Awake() {
  host::Runtime& rt = runtime();
  for (const host::Template& t : toInstantiate) {
    if (!t.root || rt.Find(t.root->name())) continue;
    // Keeping the template's exact name lets the next scene's list find this instance.
    host::GameObject* made =
        rt.Instantiate(*t.root, t.root->transform().localPosition(), t.root->transform().localRotation());
    made->SetName(t.root->name());
  }
}
