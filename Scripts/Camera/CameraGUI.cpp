/*
 * Derives an orthographic half height from the screen's shape at Awake; Align measures from that
 * value, so it must run later.
 */
#include "Scripts/Camera/CameraGUI.h"

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"

void CameraGUI::Awake() {
  host::Camera* cam = gameObject().GetComponent<host::Camera>();
  const host::Screen& s = runtime().screen();
  if (!cam || s.width <= 0) return;
  // Half the view's height: a 2000 by 1000 screen gives 0.5 * 20 * 0.5 = 5.
  cam->orthographicSize = static_cast<float>(s.height) / static_cast<float>(s.width) * w * 0.5f;
}

void CameraGUI::Align(host::GameObject& g, bool top, float margin) {
  const host::Camera* cam = gameObject().GetComponent<host::Camera>();
  if (!cam) return;
  const float cy = transform().position().y;
  const float h = cam->orthographicSize;
  const float sy = g.transform().lossyScale().y;
  host::Vec3 p = g.transform().position();
  p.y = top ? cy + h - 2 * sy / 3 - margin : cy - h + 2 * sy / 3 + margin;
  g.transform().SetPosition(p);
}
