#include "Host/Video/FrameRecorder.h"

#include <algorithm>

#include "Host/Core/GameObject.h"
#include "Host/Video/Camera.h"
#include "Host/Video/CullingGrid.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/Overlay.h"
#include "Host/Video/QuadVertices.h"
#include "Host/Video/RenderRegistry.h"
#include "Host/Video/Renderer.h"
#include "Host/Video/View.h"

namespace host {

void FrameRecorder::Record(const RenderRegistry& registry, const Screen& screen, DrawContext& out) {
  DrawList& list = out.list;
  list.Clear();
  drawn_ = culled_ = 0;
  list.SetClip({0, 0, screen.width, screen.height});
  list.Fill({0, 0, 0, 255});

  std::vector<Camera*> cameras = registry.cameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  std::vector<Overlay*> overlays = registry.overlays();
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const Overlay* a, const Overlay* b) { return a->overlayOrder() < b->overlayOrder(); });

  const size_t live = registry.rendererCount();
  for (const Camera* cam : cameras) {
    const View view = cam->MakeView();
    if (view.clip.w <= 0 || view.clip.h <= 0) continue;
    list.SetClip(view.clip);
    if (cam->clear) list.Fill(ToSdlColor(cam->backgroundColor));

    items_.clear();
    const auto mask = static_cast<uint32_t>(view.layerMask);
    // A camera that shows no layer (the interface's) sees none of the thousands of tiles.
    if (mask != 0) {
      const auto take = [&](Renderer* r) {
        if ((mask & r->layerBit()) && r->Visible(view)) items_.emplace_back(r->SortKey(), r);
      };
      registry.ForEachListedNear(view, take);
      // The grids hand over only the children near the view, with their world matrices; the
      // rest count as culled unseen.
      const auto takeAt = [&](Renderer* r, const Affine& world) {
        if ((mask & r->layerBit()) && r->VisibleAt(view, world)) items_.emplace_back(r->SortKey(world.tz), r);
      };
      for (const CullingGrid* g : registry.grids()) g->ForEachNear(view, takeAt);
    }
    culled_ += live - items_.size();
    // Stable, so equal keys keep the order they were taken in from frame to frame.
    order_.Sort(items_);
    for (const auto& [key, r] : items_) r->Emit(view, out);
    drawn_ += items_.size();

    for (Overlay* o : overlays)
      if (o->overlaidCamera() == cam) o->Draw(out);
  }
  for (Overlay* o : overlays)
    if (!o->overlaidCamera()) o->Draw(out);
}

}  // namespace host
