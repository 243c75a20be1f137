#include "Host/Video/RenderRegistry.h"

#include <algorithm>

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Host/Video/Renderer.h"

namespace host {

RenderRegistry& RenderRegistry::Of(Runtime& runtime) {
  if (auto* r = runtime.GetSubsystem<RenderRegistry>()) return *r;
  return runtime.AddSubsystem(std::make_unique<RenderRegistry>());
}

Camera* RenderRegistry::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

// Renderers leave by swapping with the last, so a scene of thousands of tiles switching on and
// off costs nothing; their drawing order comes from the sort, not from this list.
void RenderRegistry::Add(Renderer* r) {
  if (r->registrySlot_ >= 0) return;
  r->registrySlot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
}

void RenderRegistry::Remove(Renderer* r) {
  if (r->registrySlot_ < 0) return;
  Renderer* last = renderers_.back();
  renderers_[static_cast<size_t>(r->registrySlot_)] = last;
  last->registrySlot_ = r->registrySlot_;
  renderers_.pop_back();
  r->registrySlot_ = -1;
}

void RenderRegistry::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderRegistry::Remove(Camera* c) { std::erase(cameras_, c); }
void RenderRegistry::Add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void RenderRegistry::Remove(Canvas* c) { std::erase(canvases_, c); }

}  // namespace host
