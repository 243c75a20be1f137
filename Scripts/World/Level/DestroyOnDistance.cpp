/*
 * Destroys the object once the main camera is more than Limit() past it in x.
 */
#include "Scripts/World/Level/DestroyOnDistance.h"

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"

void DestroyOnDistance::Start() {
  if (isPreset) preset_ = gameObject().GetComponent<RailPreset>();
}

void DestroyOnDistance::Update() {
  const host::Camera* camera = host::Camera::main(runtime());
  if (!camera) return;
  // Without a RailPreset the object's own position is the reference.
  const float reference = preset_ ? preset_->ReferenceX() : transform().position().x;
  if (camera->transform().position().x - reference > Limit()) runtime().Destroy(gameObject());
}
