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

}  // namespace

void Canvas::Fields(FieldVisitor& f) {
  f("camera", camera);
  f("sortingOrder", sortingOrder);
  f("referenceResolution", referenceResolution);
  f("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::OnEnable() { RenderRegistry::Of(runtime()).Add(this); }
void Canvas::OnDisable() { RenderRegistry::Of(runtime()).Remove(this); }

PixelRect Canvas::pixelRect() const {
  if (const Camera* c = camera.get()) return c->pixelRect();
  const Screen& s = runtime().screen();
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const PixelRect r = pixelRect();
  if (r.width <= 0 || r.height <= 0) return 1;
  // Blend in log space, so a canvas twice as wide and half as high keeps its scale at 0.5.
  const float byWidth = std::log2(r.width / referenceResolution.x), byHeight = std::log2(r.height / referenceResolution.y);
  return std::exp2(Lerp(byWidth, byHeight, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

void Canvas::Draw(DrawContext& out) {
  const PixelRect r = pixelRect();
  const int screenHeight = runtime().screen().height;
  out.list.SetClip({static_cast<int>(r.x), screenHeight - static_cast<int>(r.y + r.height), static_cast<int>(r.width),
                    static_cast<int>(r.height)});
  DrawTree(transform(), r, scaleFactor(), screenHeight, out);
}

}  // namespace host
