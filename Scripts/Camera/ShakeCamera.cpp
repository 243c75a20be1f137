#include "Scripts/Camera/ShakeCamera.h"

#include "Host/Core/Runtime.h"
#include "Host/Interface/RectTransform.h"
#include "Scripts/Control.h"
#include "Scripts/Logic.h"

void ShakeCamera::Start() {
  originalPos = transform().localPosition();
  image = gameObject().GetComponent<host::Image>();
  const Logic* l = Logic::Find(runtime());
  if (l && !l->preferences().On(Preference::GUI)) {
    if (image) runtime().Destroy(*image);
    guiOn = false;
  }
}

void ShakeCamera::Update() {
  if (!guiOn || !image) return;
  const int request = Control::requests(runtime()).State(front ? 0 : 1);
  image->sprite = request == -1 ? downTexture : request == 1 ? upTexture : neutralTexture;
  if (auto* rect = image->gameObject().GetComponent<host::RectTransform>();
      rect && (rect->anchoredPosition.x != 0 || rect->anchoredPosition.y != 0))
    rect->anchoredPosition = {0, 0};
}

void ShakeCamera::FixedUpdate() {
  if (!guiOn) return;
  if (shake) {
    const float now = static_cast<float>(runtime().time().time());
    if (now - lastShake < shakingTime) {
      host::Random& random = runtime().random();
      const float x = random.Range(-shakeAmount.x, shakeAmount.x);
      shaking = {x, random.Range(-shakeAmount.y, shakeAmount.y)};
    } else {
      shake = false;
      // Without this the pad would stay at its last random offset.
      shaking = {0, 0};
    }
  }
  // Adding to the start-up position keeps successive offsets from piling up.
  transform().SetLocalPosition({originalPos.x + shaking.x, originalPos.y + shaking.y, originalPos.z});
}

void ShakeCamera::Shake(host::Vec2) {
  if (!guiOn) return;
  lastShake = static_cast<float>(runtime().time().time());
  shake = true;
}
