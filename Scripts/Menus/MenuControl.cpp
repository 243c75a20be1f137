#include "Scripts/Menus/MenuControl.h"

#include "Host/Audio/AudioSource.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Scripts/Tags.h"

namespace menu {

void PlayOnMainCamera(host::Runtime& rt, const host::Asset<host::AudioClip>& clip) {
  if (!clip) return;
  host::GameObject* cam = rt.FindWithTag(Tags::mainCamera);
  if (host::AudioSource* source = cam ? cam->GetComponent<host::AudioSource>() : nullptr) source->PlayOneShot(clip);
}

host::Vec3 PointerInWorld(host::Runtime& rt, host::Vec2 screen) {
  const host::Camera* cam = host::Camera::main(rt);
  return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : host::Vec3{};
}

}  // namespace menu
