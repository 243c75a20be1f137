/*
 * Finds where a control lies on the screen, decides whether it can be pressed and presses it
 * through the pointer dispatcher. Interface controls take their rectangle from RectTransform,
 * world objects from their box collider seen through the main camera. Available and Activate both
 * build on ScreenRect, and the component lookups behind them are shared through parts().
 */
#include "Host/Input/Focusable.h"

#include <algorithm>

#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/FocusGroup.h"
#include "Host/Input/HitArea.h"
#include "Host/Input/Navigation.h"
#include "Host/Input/PointerDispatcher.h"
#include "Host/Interface/Graphic.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Video/Camera.h"
#include "Host/Video/Renderer.h"

namespace host {

void Focusable::OnEnable() { Navigation::Of(runtime()).Add(*this); }
void Focusable::OnDisable() {
  if (auto* n = runtime().GetSubsystem<Navigation>()) n->Remove(*this);
}

const Focusable::Parts& Focusable::parts() const {
  const uint64_t now = runtime().structureVersion();
  // The cached pointers hold only for one structure version; the initial UINT64_MAX forces a
  // lookup on first use.
  if (parts_.version == now) return parts_;
  const GameObject& o = gameObject();
  parts_ = {.version = now,
            .rect = o.GetComponent<RectTransform>(),
            .box = o.GetComponent<BoxCollider2D>(),
            .collider = o.GetComponent<Collider2D>(),
            .hitArea = o.GetComponent<HitArea>(),
            .renderer = o.GetComponent<Renderer>(),
            .graphic = o.GetComponent<Graphic>(),
            .group = o.GetComponentInParent<FocusGroup>()};
  return parts_;
}

PixelRect Focusable::ScreenRect() const {
  const Parts& p = parts();
  if (p.rect) return p.rect->ScreenRect();
  const BoxCollider2D* box = p.box;
  const Camera* cam = Camera::main(runtime());
  // The empty rectangle has no width, so Available turns such a control down.
  if (!box || !cam) return {};
  // Bounds grow around all four projected corners, so a turned box is enclosed whole: a 2 by 2 box
  // at 45 degrees spans about 2.83 each way.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
    const Vec3 local{box->offset.x + corner.x * box->size.x, box->offset.y + corner.y * box->size.y, 0};
    const Vec3 s = cam->WorldToScreenPoint(transform().TransformPoint(local));
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Focusable::Available() const {
  if (!isActiveAndEnabled()) return false;
  // Whatever takes the pointer and whatever shows the control must be on: the leaderboard star of
  // a train not selected has its collider off, the start sign hides once pressed.
  const Parts& p = parts();
  // A part the object lacks does not count as off; only one present and disabled blocks the
  // control.
  const auto off = [](const Component* c) { return c && !c->enabled(); };
  if (off(p.collider) || off(p.hitArea) || off(p.renderer) || off(p.graphic)) return false;
  const PixelRect r = ScreenRect();
  const Screen& s = runtime().screen();
  // Partly visible is enough, but merely touching a screen edge is not.
  return r.width > 0 && r.height > 0 && r.x < static_cast<float>(s.width) && r.y < static_cast<float>(s.height) &&
         r.x + r.width > 0 && r.y + r.height > 0;
}

void Focusable::Activate() {
  const PixelRect r = ScreenRect();
  const bool onInterface = parts().rect != nullptr;
  const Vec2 screen{r.x + r.width / 2, r.y + r.height / 2};
  // The click lands at the centre of the rectangle; for a world object the world point is its
  // transform's position, which differs from the box centre when the collider has an offset.
  PointerDispatcher::Click(gameObject(), {screen, onInterface ? screen : transform().position().xy(), -1});
}

}  // namespace host
