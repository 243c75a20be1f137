#include "Host/Video/SpriteRenderer.h"

#include <cmath>

#include "Host/Core/Fields.h"
#include "Host/Core/Transform.h"
#include "Host/Video/DrawList.h"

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
  const float cx = (0.5f - s->pivot.x) * size.x, cy = (0.5f - s->pivot.y) * size.y;
  const float wx = m.a * cx + m.c * cy + m.tx, wy = m.b * cx + m.d * cy + m.ty;
  const float ex = 0.5f * (std::fabs(m.a) * size.x + std::fabs(m.c) * size.y);
  const float ey = 0.5f * (std::fabs(m.b) * size.x + std::fabs(m.d) * size.y);
  return view.Overlaps(wx, wy, ex, ey);
}

void SpriteRenderer::Emit(const View& view, DrawContext& out) {
  const Sprite& s = *sprite.ptr;
  const Affine& m = transform().localToWorld();
  const Vec2 size = s.worldSize();
  const float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  auto at = [&](float lx, float ly) { return view.ToPixel(m.a * lx + m.c * ly + m.tx, m.b * lx + m.d * ly + m.ty); };
  const SDL_FPoint corners[4] = {at(x0, y1), at(x1, y1), at(x1, y0), at(x0, y0)};
  FillQuad(out.list.AddQuad(kAtlasTexture), corners, ToSdlColor(color), s, flipX, flipY);
}

}  // namespace host
