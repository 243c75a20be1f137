#include "Host/Interface/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"
#include "Host/Interface/Graphic.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/RenderRegistry.h"

namespace host {
namespace {

void DrawTree(const Transform& t, const PixelRect& rect, float scale, int screenHeight, DrawContext& out) {
  for (const auto& c : t.gameObject().components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->Draw(rect, scale, screenHeight, out);
  for (const Transform* child : t.children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    const auto* rt = child->gameObject().GetComponent<RectTransform>();
    DrawTree(*child, rt ? rt->Place(rect, scale) : rect, scale, screenHeight, out);
  }
}

// Screen pixels per world unit of an orthographic camera's view.
float PixelsPerUnit(const Camera& cam) {
  return cam.orthographicSize > 0 ? static_cast<float>(cam.pixelHeight()) / (2 * cam.orthographicSize) : 0;
}

}  // namespace

void Canvas::Fields(FieldVisitor& f) {
  f("camera", camera);
  f("sortingOrder", sortingOrder);
  f("referenceResolution", referenceResolution);
  f("matchWidthOrHeight", matchWidthOrHeight);
  f("worldSpace", worldSpace);
}

void Canvas::OnEnable() { RenderRegistry::Of(runtime()).Add(this); }
void Canvas::OnDisable() { RenderRegistry::Of(runtime()).Remove(this); }

PixelRect Canvas::WorldRect(const Camera& cam) const {
  // Without a RectTransform of its own it is a default one: 100 units square about its centre.
  Vec2 size{100, 100}, pivot{0.5f, 0.5f}, offset{0, 0};
  if (const auto* r = gameObject().GetComponent<RectTransform>()) {
    size = r->sizeDelta;
    pivot = r->pivot;
    offset = r->anchoredPosition;
  }
  const Vec3 p = transform().position(), s = transform().lossyScale();
  const Vec3 at = cam.WorldToScreenPoint({p.x + offset.x * s.x, p.y + offset.y * s.y, p.z});
  const float pixelsPerUnit = PixelsPerUnit(cam);
  const float w = size.x * std::abs(s.x) * pixelsPerUnit, h = size.y * std::abs(s.y) * pixelsPerUnit;
  return {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
}

PixelRect Canvas::pixelRect() const {
  if (worldSpace) return camera ? WorldRect(*camera) : PixelRect{};
  if (const Camera* c = camera.get()) return c->pixelRect();
  const Screen& s = runtime().screen();
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Canvas::scaleFactor() const {
  if (worldSpace) {
    const Camera* c = camera.get();
    return c ? PixelsPerUnit(*c) * std::abs(transform().lossyScale().y) : 0;
  }
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const PixelRect r = pixelRect();
  if (r.width <= 0 || r.height <= 0) return 1;
  // Blend in log space, so a canvas twice as wide and half as high keeps its scale at 0.5.
  const float byWidth = std::log2(r.width / referenceResolution.x), byHeight = std::log2(r.height / referenceResolution.y);
  return std::exp2(Lerp(byWidth, byHeight, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

void Canvas::Draw(DrawContext& out) {
  if (worldSpace && !camera) return;
  const PixelRect r = pixelRect();
  // A world-space canvas may reach past its own rectangle (a jitter, a long text) but not past the view.
  const PixelRect clip = worldSpace ? camera->pixelRect() : r;
  const int screenHeight = runtime().screen().height;
  out.list.SetClip({static_cast<int>(clip.x), screenHeight - static_cast<int>(clip.y + clip.height),
                    static_cast<int>(clip.width), static_cast<int>(clip.height)});
  DrawTree(transform(), r, scaleFactor(), screenHeight, out);
}

}  // namespace host
