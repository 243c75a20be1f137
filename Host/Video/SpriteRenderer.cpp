#include "Host/Video/SpriteRenderer.h"

#include <algorithm>

#include "Host/Core/Fields.h"
#include "Host/Core/Transform.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/QuadVertices.h"
#include "Host/Video/View.h"

namespace host {

void SpriteRenderer::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("sprite", sprite);
  f("color", color);
  f("flipX", flipX);
  f("flipY", flipY);
}

bool SpriteRenderer::Visible(const View& view) const {
  const Sprite* s = sprite.ptr;
  if (!s) return false;
  const Affine& m = transform().localToWorld();
  const Vec2 size = s->worldSize();
  const float x0 = -s->pivot.x * size.x, y0 = -s->pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  // Top-left, top-right, bottom-right, bottom-left of the sprite, in the world.
  const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y1, y1, y0, y0};
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    const float wx = m.a * lx[i] + m.c * ly[i] + m.tx, wy = m.b * lx[i] + m.d * ly[i] + m.ty;
    corners_[2 * i] = wx;
    corners_[2 * i + 1] = wy;
    minX = std::min(minX, wx), maxX = std::max(maxX, wx);
    minY = std::min(minY, wy), maxY = std::max(maxY, wy);
  }
  return maxX >= view.left && minX <= view.right && maxY >= view.bottom && minY <= view.top;
}

void SpriteRenderer::Emit(const View& view, DrawContext& out) {
  const SDL_FPoint corners[4] = {view.ToPixel(corners_[0], corners_[1]), view.ToPixel(corners_[2], corners_[3]),
                                 view.ToPixel(corners_[4], corners_[5]), view.ToPixel(corners_[6], corners_[7])};
  FillQuad(out.list.AddQuad(kAtlasTexture), corners, ToSdlColor(color), *sprite.ptr, flipX, flipY);
}

}  // namespace host
