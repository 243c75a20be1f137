#include "Host/Video/SpriteRenderer.h"

#include <algorithm>

#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"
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

bool SpriteRenderer::Visible(const View& view) const { return sprite.ptr && view.Touches(Cover()); }

WorldBox SpriteRenderer::worldBox() const { return sprite.ptr ? Cover() : WorldBox{}; }

// Written out corner by corner: as a loop over corner arrays the compiler kept them on the
// stack and every corner waited on a store. The sums are the loop's, term for term, so the
// corners come out the same to the last bit.
inline WorldBox SpriteRenderer::Cover() const {
  const Sprite& s = *sprite.ptr;
  // Through the object, whose transform() is inline, rather than Component::transform().
  const Affine& m = gameObject().transform().localToWorld();
  const Vec2 size = s.worldSize();
  const float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  const float ax0 = m.a * x0, ax1 = m.a * x1, cy0 = m.c * y0, cy1 = m.c * y1;
  const float bx0 = m.b * x0, bx1 = m.b * x1, dy0 = m.d * y0, dy1 = m.d * y1;
  // Top-left, top-right, bottom-right, bottom-left of the sprite, in the world.
  float* w = corners_;
  w[0] = ax0 + cy1 + m.tx, w[1] = bx0 + dy1 + m.ty;
  w[2] = ax1 + cy1 + m.tx, w[3] = bx1 + dy1 + m.ty;
  w[4] = ax1 + cy0 + m.tx, w[5] = bx1 + dy0 + m.ty;
  w[6] = ax0 + cy0 + m.tx, w[7] = bx0 + dy0 + m.ty;
  WorldBox box;
  for (int i = 0; i < 8; i += 2) {
    box.minX = std::min(box.minX, w[i]), box.maxX = std::max(box.maxX, w[i]);
    box.minY = std::min(box.minY, w[i + 1]), box.maxY = std::max(box.maxY, w[i + 1]);
  }
  return box;
}

void SpriteRenderer::Emit(const View& view, DrawContext& out) {
  const SDL_FPoint corners[4] = {view.ToPixel(corners_[0], corners_[1]), view.ToPixel(corners_[2], corners_[3]),
                                 view.ToPixel(corners_[4], corners_[5]), view.ToPixel(corners_[6], corners_[7])};
  FillQuad(out.list.AddQuad(kAtlasTexture), corners, ToSdlColor(color), *sprite.ptr, flipX, flipY);
}

}  // namespace host
