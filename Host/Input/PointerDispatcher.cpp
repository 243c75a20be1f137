#include "Host/Input/PointerDispatcher.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Host/Input/HitArea.h"
#include "Host/Physics/Collider2D.h"
#include "Host/Physics/PhysicsWorld.h"
#include "Host/Video/Camera.h"
#include "Host/Video/RenderRegistry.h"

namespace host {
namespace {

// Calls one pointer point on every live component of an object; the list is taken first, as a
// call may destroy components or the object.
void Send(GameObject* o, const PointerEvent& e, void (Component::*call)(const PointerEvent&)) {
  if (!o) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components()) targets.emplace_back(c.get());
  for (const Ref<Component>& c : targets)
    if (c && c->isActiveAndEnabled()) (c.get()->*call)(e);
}

}  // namespace

// The registry and the physics world are made here, not on first use: the runtime calls its
// subsystems in a loop that a subsystem added from inside FrameStart would break.
PointerDispatcher::PointerDispatcher(Runtime& runtime)
    : runtime_(runtime), registry_(RenderRegistry::Of(runtime)) {
  PhysicsWorld& physics = PhysicsWorld::Of(runtime);
  query_ = [&physics](Vec2 world, uint32_t mask) {
    std::vector<GameObject*> out;
    for (Collider2D* c : physics.CollidersAt(world, mask)) out.push_back(&c->gameObject());
    return out;
  };
}

PointerDispatcher& PointerDispatcher::Of(Runtime& runtime) {
  if (auto* d = runtime.GetSubsystem<PointerDispatcher>()) return *d;
  return runtime.AddSubsystem(std::make_unique<PointerDispatcher>(runtime));
}

void PointerDispatcher::Click(GameObject& o, const PointerEvent& at) {
  // The press may destroy the object; the release then goes nowhere.
  const Ref<GameObject> target(&o);
  Send(target.get(), at, &Component::OnPointerDown);
  Send(target.get(), at, &Component::OnPointerUp);
}

void PointerDispatcher::Add(HitArea& area) {
  Remove(area);
  areas_.emplace_back(&area);
}

void PointerDispatcher::Remove(HitArea& area) {
  std::erase_if(areas_, [&](const Ref<HitArea>& a) { return !a || a.get() == &area; });
}

bool PointerDispatcher::PressedOnInterface(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.onInterface;
}

GameObject* PointerDispatcher::Hit(Vec2 screen, Vec2& world, bool& onInterface) const {
  onInterface = false;
  for (auto a = areas_.rbegin(); a != areas_.rend(); ++a)
    if (*a && (*a)->isActiveAndEnabled() && (*a)->Contains(screen)) {
      onInterface = true;
      world = screen;
      return &(*a)->gameObject();
    }
  std::vector<Camera*> cameras = registry_.cameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  for (const Camera* cam : cameras) {
    if (!cam->ContainsScreenPoint(screen)) continue;
    const Vec2 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    const std::vector<GameObject*> hits = query_(w, static_cast<uint32_t>(cam->cullingMask));
    if (!hits.empty()) {
      world = w;
      return hits.front();
    }
  }
  return nullptr;
}

void PointerDispatcher::Track(int id, Vec2 screen, bool down, bool held, bool up) {
  Pointer& p = pointers_[id];
  p.seen = true;
  Vec2 world{};
  bool onInterface = false;
  // A finger only points while it touches; the mouse points all the time, unless a finger has it.
  const bool pointing = id < 0 ? !runtime_.input().pointerFromTouch() : held || down || up;
  GameObject* over = pointing ? Hit(screen, world, onInterface) : nullptr;
  const PointerEvent e{screen, world, id};
  if (over != p.over.get()) {
    Send(p.over.get(), e, &Component::OnPointerExit);
    p.over = over;
    Send(over, e, &Component::OnPointerEnter);
  }
  if (down) {
    p.held = over;
    p.onInterface = onInterface;
    Send(over, e, &Component::OnPointerDown);
  } else if (held && p.held) {
    Send(p.held.get(), e, &Component::OnPointerDrag);
  }
  if (up) {
    GameObject* released = p.held.get();
    p.held = nullptr;
    Send(released, e, &Component::OnPointerUp);
    if (id >= 0 && p.over) {
      // A lifted finger no longer points at anything.
      Send(p.over.get(), e, &Component::OnPointerExit);
      p.over = nullptr;
    }
  }
}

void PointerDispatcher::FrameStart() {
  const Input& in = runtime_.input();
  for (auto& [id, p] : pointers_) p.seen = false;
  // A finger that drives the pointer is dispatched as that finger; the mouse then points at nothing.
  if (!runtime_.screen().isMobile) {
    const bool mouse = !in.pointerFromTouch();
    Track(-1, in.mousePosition(), mouse && in.GetMouseButtonDown(),
          mouse && in.GetMouseButton() && !in.GetMouseButtonDown(), mouse && in.GetMouseButtonUp());
  }
  for (const Touch& t : in.touches())
    Track(t.fingerId, t.position, t.phase == TouchPhase::Began,
          t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary, t.phase == TouchPhase::Ended);
  std::erase_if(pointers_, [](const auto& kv) { return !kv.second.seen && !kv.second.held && !kv.second.over; });
}

}  // namespace host
