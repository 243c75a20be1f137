/*
 * Registers an interface rectangle with the runtime's pointer dispatcher while it is enabled, and
 * tests screen points against it.
 */
#include "Host/Input/HitArea.h"

#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/PointerDispatcher.h"
#include "Host/Interface/RectTransform.h"

namespace host {

void HitArea::OnEnable() { PointerDispatcher::Of(runtime()).Add(*this); }
void HitArea::OnDisable() {
  if (auto* d = runtime().GetSubsystem<PointerDispatcher>()) d->Remove(*this);
}

bool HitArea::Contains(Vec2 screen) const {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return false;
  const PixelRect r = rect->ScreenRect();
  // The left and bottom edges count and the right and top do not, so rectangles side by side do
  // not both claim their shared edge.
  return screen.x >= r.x && screen.x < r.x + r.width && screen.y >= r.y && screen.y < r.y + r.height;
}

}  // namespace host
