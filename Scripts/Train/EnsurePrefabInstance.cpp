#include "Scripts/Train/EnsurePrefabInstance.h"

#include "Host/Core/Runtime.h"

void EnsurePrefabInstance::Start() {
  if (fromPrefab) return;
  host::Runtime& rt = runtime();
  // A missing template is reported by the runtime's log; the placed object then stays.
  host::GameObject* original = rt.TryLoadTemplate(gameObject().name());
  if (!original) return;
  host::Transform* parent = transform().parent();
  const host::Vec3 local = transform().localPosition();
  host::GameObject* copy = rt.Instantiate(*original, parent);
  if (!copy) return;
  copy->transform().SetLocalPosition(local);
  if (auto* e = copy->GetComponent<EnsurePrefabInstance>()) e->fromPrefab = true;
  rt.Destroy(gameObject());
}
