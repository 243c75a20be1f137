#include "Host/Video/RenderRegistry.h"

#include <algorithm>

#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Host/Video/CullingGrid.h"
#include "Host/Video/Renderer.h"

namespace host {

RenderRegistry& RenderRegistry::Of(Runtime& runtime) {
  if (auto* r = runtime.GetSubsystem<RenderRegistry>()) return *r;
  return runtime.AddSubsystem(std::make_unique<RenderRegistry>());
}

Camera* RenderRegistry::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag(Camera::kMainTag)) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

size_t RenderRegistry::rendererCount() const {
  size_t n = renderers_.size();
  for (const CullingGrid* g : grids_) n += g->size();
  return n;
}

void RenderRegistry::Add(Renderer* r) {
  // Already filed in the list or a grid, so a second Add changes nothing.
  if (r->registrySlot_ >= 0 || r->grid_) return;
  const Transform* parent = r->transform().parent();
  for (CullingGrid* g : grids_)
    if (parent == &g->transform()) return g->Insert(r);
  Enlist(r);
}

void RenderRegistry::Remove(Renderer* r) {
  if (r->grid_) r->grid_->Erase(r);
  // Returns at once for a renderer with slot -1, so one held by a grid needs no separate case.
  Delist(r);
}

void RenderRegistry::Refile(Renderer* r) {
  // Without this check, a disabled renderer that changed parents would be made live by the Add
  // below.
  if (r->registrySlot_ < 0 && !r->grid_) return;
  Remove(r);
  Add(r);
}

void RenderRegistry::Add(CullingGrid* g) {
  if (std::find(grids_.begin(), grids_.end(), g) != grids_.end()) return;
  grids_.push_back(g);
  for (const Transform* child : g->transform().children())
    for (const auto& c : child->gameObject().components())
      if (auto* r = ComponentCast<Renderer>(c.get()); r && r->registrySlot_ >= 0) {
        // Off the list before entering the grid, otherwise rendererCount would count it twice.
        Delist(r);
        g->Insert(r);
      }
}

void RenderRegistry::Remove(CullingGrid* g) {
  if (std::find(grids_.begin(), grids_.end(), g) == grids_.end()) return;
  std::erase(grids_, g);
  // Collected first, because erasing during ForEach would change the grid while it is being
  // walked.
  std::vector<Renderer*> held;
  g->ForEach([&](Renderer* r) { held.push_back(r); });
  for (Renderer* r : held) {
    g->Erase(r);
    Enlist(r);
  }
}

// Listed renderers leave by swapping with the last, so a scene of thousands of tiles switching
// on and off costs nothing; their drawing order comes from the sort, not from this list.
void RenderRegistry::Enlist(Renderer* r) {
  if (r->registrySlot_ >= 0) return;
  r->registrySlot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
  KeptBox k;
  k.sprite = r->boxSprite();
  k.transform = &r->gameObject().transform();
  boxes_.push_back(k);
}

void RenderRegistry::Delist(Renderer* r) {
  if (r->registrySlot_ < 0) return;
  const auto slot = static_cast<size_t>(r->registrySlot_);
  Renderer* last = renderers_.back();
  renderers_[slot] = last;
  boxes_[slot] = boxes_.back();
  // When r is itself the last, this rewrites its own slot; the -1 must therefore be set
  // afterwards.
  last->registrySlot_ = r->registrySlot_;
  renderers_.pop_back();
  boxes_.pop_back();
  r->registrySlot_ = -1;
}

void RenderRegistry::Rebox(size_t i) const {
  // Reached through BoxOf, which dereferences k.sprite, so callers first rule out renderers whose
  // sprite pointer is null.
  KeptBox& k = boxes_[i];
  k.box = renderers_[i]->worldBox();
  // Read after the box, which brought the matrix up to date.
  k.seenVersion = k.transform->worldVersion();
  k.seenSprite = *k.sprite;
  k.seen = true;
}

void RenderRegistry::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderRegistry::Remove(Camera* c) { std::erase(cameras_, c); }
void RenderRegistry::Add(Overlay* o) {
  if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}
void RenderRegistry::Remove(Overlay* o) { std::erase(overlays_, o); }

}  // namespace host
