/*
 * Turns a sprite's rectangle into four world corners, used first for the culling test and then for
 * the drawn quad. A visibility test must have found the sprite set and stored its corners before
 * Emit runs, as Emit checks neither; worldBox stores its corners in the same place.
 */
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

// Through the object, whose transform() is inline, rather than Component::transform().
bool SpriteRenderer::Visible(const View& view) const {
  return sprite.ptr && view.Touches(Cover(gameObject().transform().localToWorld()));
}

bool SpriteRenderer::VisibleAt(const View& view, const Affine& world) const {
  return sprite.ptr && view.Touches(Cover(world));
}

WorldBox SpriteRenderer::worldBox() const {
  return sprite.ptr ? Cover(gameObject().transform().localToWorld()) : WorldBox{};
}

inline WorldBox SpriteRenderer::Cover(const Affine& m) const {
  const Sprite& s = *sprite.ptr;
  const Vec2 size = s.worldSize();
  // The pivot is a fraction of the sprite's size and lands on the origin of `m`: a 2 x 1 sprite
  // with pivot (0.5, 0.5) spans x -1 to 1 and y -0.5 to 0.5 before it is placed.
  const float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  const Float4 lx{x0, x1, x1, x0}, ly{y1, y1, y0, y0};
  const Float4 wx = Splat(m.a) * lx + Splat(m.c) * ly + Splat(m.tx);
  const Float4 wy = Splat(m.b) * lx + Splat(m.d) * ly + Splat(m.ty);
  cornerX_ = wx;
  cornerY_ = wy;
  WorldBox box;
  for (int i = 0; i < 4; ++i) {
    box.minX = std::min(box.minX, wx[i]), box.maxX = std::max(box.maxX, wx[i]);
    box.minY = std::min(box.minY, wy[i]), box.maxY = std::max(box.maxY, wy[i]);
  }
  return box;
}

void SpriteRenderer::Emit(const View& view, DrawContext& out) {
  Float4 px, py;
  view.ToPixels(cornerX_, cornerY_, px, py);
  FillQuad(out.list.AddQuad(kAtlasTexture), px, py, ToSdlColor(color), *sprite.ptr, flipX, flipY);
}

}  // namespace host
