#pragma once
// What one camera sees this frame, and how world points land on output pixels.

#include <SDL.h>

namespace host {

class Camera;

struct View {
  const Camera* camera = nullptr;
  float left = 0, bottom = 0, right = 0, top = 0;  ///< world bounds of the view
  float pixelsPerUnit = 1;                         ///< output pixels per world unit
  SDL_Rect clip{};                                 ///< the view's output rectangle, from the top-left
  int layerMask = -1;                              ///< object layers the camera draws

  /// Output pixel (from the top-left) of a world point.
  SDL_FPoint ToPixel(float wx, float wy) const {
    return {static_cast<float>(clip.x) + (wx - left) * pixelsPerUnit,
            static_cast<float>(clip.y) + (top - wy) * pixelsPerUnit};
  }
  /// True when a box of centre (cx, cy) and half extents (ex, ey) touches the view.
  bool Overlaps(float cx, float cy, float ex, float ey) const {
    return cx + ex >= left && cx - ex <= right && cy + ey >= bottom && cy - ey <= top;
  }
};

}  // namespace host
