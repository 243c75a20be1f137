#pragma once
// Turns the live cameras, renderers and overlays (the interface's canvases) into one frame's draw
// list: per camera in depth order, the renderers on its layers that touch its view, sorted, then
// its overlays; overlays without a camera come last, over everything.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Host/Core/Screen.h"
#include "Host/Video/DrawContext.h"
#include "Host/Video/DrawOrder.h"

namespace host {

class RenderRegistry;
class Renderer;

class FrameRecorder {
 public:
  /// Records the frame into `out.list` (cleared first).
  void Record(const RenderRegistry& registry, const Screen& screen, DrawContext& out);

  /// Renderers drawn in the last frame (summed over cameras).
  size_t drawn() const { return drawn_; }
  /// Renderers skipped in the last frame because no camera saw them.
  size_t culled() const { return culled_; }

 private:
  std::vector<DrawOrder::Item> items_;
  DrawOrder order_;
  size_t drawn_ = 0, culled_ = 0;
};

}  // namespace host
