/*
 * Lays points along an object's path in LateUpdate and builds a ribbon from them in Emit, two
 * vertices to a point. Points are kept oldest first, and their age against `time` sets both width
 * and colour. Emit measures age with the clock value LateUpdate stored.
 */
#include "Host/Video/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/QuadVertices.h"
#include "Host/Video/SpriteAtlas.h"
#include "Host/Video/View.h"

namespace host {

void TrailRenderer::Fields(FieldVisitor& f) {
  Renderer::Fields(f);
  f("time", time);
  f("startWidth", startWidth);
  f("endWidth", endWidth);
  f("startColor", startColor);
  f("endColor", endColor);
  f("minVertexDistance", minVertexDistance);
  f("emitting", emitting);
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // Without this, the ribbon would join the place where the object was disabled to the place where
  // it returns.
  points_.clear();
}

void TrailRenderer::LateUpdate() {
  now_ = runtime().time().time();
  if (time < 0) {
    points_.clear();
    return;
  }
  while (!points_.empty() && now_ - points_.front().born > time) points_.pop_front();
  const Vec2 here = transform().position().xy();
  if (!emitting) return;
  // With a distance of 0.1 and steps of 0.04, every third step lays a point. In between, the last
  // point is only made young again, so it does not expire while the object rests.
  if (points_.empty() || (here - points_.back().position).Length() >= minVertexDistance) points_.push_back({here, now_});
  else points_.back().born = now_;  // the head follows the object until it has moved far enough
}

bool TrailRenderer::Visible(const View& view) const {
  return time >= 0 && !points_.empty() && BoundsVisible(view, points_, std::max(startWidth, endWidth));
}

void TrailRenderer::Emit(const View& view, DrawContext& out) {
  // The ribbon runs from the oldest point to the object itself.
  std::vector<Point> pts(points_.begin(), points_.end());
  const Vec2 head = transform().position().xy();
  // The object's place is added to the copy alone, and only when it differs from the last point,
  // which avoids a segment of no length.
  if (pts.empty() || (head - pts.back().position).Length() > 1e-4f) pts.push_back({head, now_});
  if (pts.size() < 2) return;
  const Sprite& s = out.atlas.white();
  const float u = (s.u0 + s.u1) * 0.5f, v = (s.v0 + s.v1) * 0.5f;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  for (size_t i = 0; i < pts.size(); ++i) {
    // A point born 0.25 s ago with `time` 0.5 has age 0.5, halfway from start to end values;
    // `time` 0 is kept out of the division.
    const float age = time > 0 ? static_cast<float>(std::clamp((now_ - pts[i].born) / time, 0.0, 1.0)) : 0;
    // The direction runs from the previous point to the next, which smooths corners; the two end
    // points use their single neighbour.
    const Vec2 d = pts[std::min(i + 1, pts.size() - 1)].position - pts[i == 0 ? 0 : i - 1].position;
    const float len = d.Length();
    const Vec2 n = len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
    const float half = 0.5f * Lerp(startWidth, endWidth, age);
    const SDL_Color sc = ToSdlColor(Lerp(startColor, endColor, age));
    const Vec2 a = pts[i].position + n * half, b = pts[i].position - n * half;
    verts.push_back({view.ToPixel(a.x, a.y), sc, {u, v}});
    verts.push_back({view.ToPixel(b.x, b.y), sc, {u, v}});
    if (i > 0) {
      const int k = static_cast<int>(2 * i);
      // Two triangles join this pair of vertices to the one before: for i = 1 they are 0, 1, 2 and
      // 1, 3, 2.
      idx.insert(idx.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
    }
  }
  out.list.AddMesh(kAtlasTexture, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace host
