/*
 * Converts a camera's viewport fractions and half-height into pixel and world rectangles, and maps
 * points between screen and world. pixelRect() is the common base: the conversions, the hit test
 * and MakeView() all start from it, so they agree on one whole-pixel viewport. OnEnable and
 * OnDisable enter the camera in the runtime's RenderRegistry and take it out, and main() asks that
 * same registry.
 */
#include "Host/Video/Camera.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/RenderRegistry.h"
#include "Host/Video/View.h"

namespace host {

void Camera::Fields(FieldVisitor& f) {
  f("orthographicSize", orthographicSize);
  f("backgroundColor", backgroundColor);
  f("clear", clear);
  f("depth", depth);
  f("cullingMask", cullingMask);
  f("viewportPosition", viewportPosition);
  f("viewportSize", viewportSize);
}

void Camera::OnEnable() { RenderRegistry::Of(runtime()).Add(this); }
void Camera::OnDisable() { RenderRegistry::Of(runtime()).Remove(this); }

Camera* Camera::main(Runtime& runtime) { return RenderRegistry::Of(runtime).mainCamera(); }

PixelRect Camera::pixelRect() const {
  const Screen& s = runtime().screen();
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // Edges are rounded, not sizes, so viewports that meet leave no gap: on a screen 101 wide, 0 to
  // 0.5 and 0.5 to 1 share the edge 51 and get widths 51 and 50.
  const float x0 = std::round(std::clamp(viewportPosition.x, 0.0f, 1.0f) * w);
  const float y0 = std::round(std::clamp(viewportPosition.y, 0.0f, 1.0f) * h);
  const float x1 = std::round(std::clamp(viewportPosition.x + viewportSize.x, 0.0f, 1.0f) * w);
  const float y1 = std::round(std::clamp(viewportPosition.y + viewportSize.y, 0.0f, 1.0f) * h);
  return {x0, y0, x1 - x0, y1 - y0};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
  const PixelRect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const PixelRect r = pixelRect();
  const Vec3 p = transform().position();
  // The viewport's height spans twice orthographicSize: size 5 over 1000 pixels gives 0.01 units
  // per pixel. With no height the scale is 0, so every point maps to the camera's own x and y.
  const float unitsPerPixel = r.height > 0 ? 2 * orthographicSize / r.height : 0;
  return {p.x + (screen.x - r.x - r.width * 0.5f) * unitsPerPixel,
          p.y + (screen.y - r.y - r.height * 0.5f) * unitsPerPixel, p.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const PixelRect r = pixelRect();
  const Vec3 p = transform().position();
  const float pixelsPerUnit = orthographicSize > 0 ? r.height / (2 * orthographicSize) : 0;
  return {r.x + r.width * 0.5f + (world.x - p.x) * pixelsPerUnit,
          r.y + r.height * 0.5f + (world.y - p.y) * pixelsPerUnit, world.z - p.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const PixelRect r = pixelRect();
  return ScreenToWorldPoint({r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z});
}

bool Camera::ContainsScreenPoint(Vec2 s) const {
  const PixelRect r = pixelRect();
  // The right and top edges are excluded, so a point on the edge between two adjoining viewports
  // belongs to one of them only.
  return s.x >= r.x && s.x < r.x + r.width && s.y >= r.y && s.y < r.y + r.height;
}

View Camera::MakeView() const {
  const PixelRect r = pixelRect();
  const Vec3 p = transform().position();
  View v;
  v.camera = this;
  const float halfH = orthographicSize;
  const float halfW = r.height > 0 ? halfH * r.width / r.height : 0;
  v.left = p.x - halfW;
  v.right = p.x + halfW;
  v.bottom = p.y - halfH;
  v.top = p.y + halfH;
  v.pixelsPerUnit = halfH > 0 ? r.height / (2 * halfH) : 0;
  const int screenH = runtime().screen().height;
  // The clip counts from the top, pixelRect() from the bottom: on a screen 600 high, a viewport
  // with y 0 and height 150 gets clip y 450.
  v.clip = {static_cast<int>(r.x), screenH - static_cast<int>(r.y + r.height), static_cast<int>(r.width),
            static_cast<int>(r.height)};
  v.layerMask = cullingMask;
  return v;
}

}  // namespace host
