/*
 * Tiles one sprite over a rectangle in horizontal rows and slides each row sideways along a sine
 * wave. Both the rectangle's centre and the wave's phase are read from the shared material on each
 * call, so its vectors must already hold the frame's values when Visible and Emit run. Emit uses
 * the sprite without testing it, so it relies on the check that Visible makes.
 */
#include "Host/Video/WaterRenderer.h"

#include <cmath>
#include <numbers>

#include "Host/Core/Fields.h"
#include "Host/Core/Transform.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/QuadVertices.h"
#include "Host/Video/View.h"

namespace host {

void WaterRenderer::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("sprite", sprite);
  f("color", color);
  f("size", size);
  f("waveAmplitude", waveAmplitude);
  f("waveLength", waveLength);
  f("drift", drift);
}

Vec2 WaterRenderer::Centre() const {
  const Vec4 own = const_cast<WaterRenderer*>(this)->sharedMaterial().GetVector("ownPosition");
  return transform().position().xy() + Vec2{own.x, own.y};
}

// With waveLength 3, drift 0.25 and the camera at x = 3, the row at y = 0 has phase 2π · 0.25, so
// it shifts by the full amplitude. A wave length of zero or less gives phase 0 and no shift, which
// avoids dividing by zero.
float WaterRenderer::RowOffset(float y) const {
  const Vec4 cam = const_cast<WaterRenderer*>(this)->sharedMaterial().GetVector("cameraPosition");
  const float phase = waveLength > 0 ? 2 * std::numbers::pi_v<float> * (y / waveLength + cam.x * drift / waveLength) : 0;
  return waveAmplitude * std::sin(phase);
}

// The half width grows by the amplitude because a row can swing that far beyond the area.
bool WaterRenderer::Visible(const View& view) const {
  if (!sprite) return false;
  const Vec2 c = Centre();
  return view.Overlaps(c.x, c.y, size.x * 0.5f + waveAmplitude, size.y * 0.5f);
}

void WaterRenderer::Emit(const View& view, DrawContext& out) {
  const Sprite& s = *sprite;
  const Vec2 tile = s.worldSize();
  // The tile size divides the area below, so an empty tile has to stop here.
  if (tile.x <= 0 || tile.y <= 0) return;
  const Vec2 c = Centre();
  const SDL_Color col = ToSdlColor(color);
  const float x0 = c.x - size.x * 0.5f, y0 = c.y - size.y * 0.5f;
  // Only the rows and columns inside the view are laid.
  const int rows = static_cast<int>(std::ceil(size.y / tile.y)), cols = static_cast<int>(std::ceil(size.x / tile.x)) + 1;
  for (int r = 0; r < rows; ++r) {
    const float y = y0 + static_cast<float>(r) * tile.y;
    if (y > view.top || y + tile.y < view.bottom) continue;
    const float shift = RowOffset(y);
    // A column starts left of the area and the count has one to spare on the right, so a shifted
    // row leaves no gap at either edge.
    for (int k = -1; k < cols; ++k) {
      const float x = x0 + static_cast<float>(k) * tile.x + shift;
      if (x > view.right || x + tile.x < view.left) continue;
      // Top left, top right, bottom right, bottom left: world y points up, so y + tile.y is the
      // upper edge.
      const SDL_FPoint corners[4] = {view.ToPixel(x, y + tile.y), view.ToPixel(x + tile.x, y + tile.y),
                                     view.ToPixel(x + tile.x, y), view.ToPixel(x, y)};
      FillQuad(out.list.AddQuad(kAtlasTexture), corners, col, s, false, false);
    }
  }
}

}  // namespace host
