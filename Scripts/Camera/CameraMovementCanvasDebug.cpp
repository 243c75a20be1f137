/*
 * Plots the main camera's x against time. Start clones the template point under the display and
 * stores the camera's starting x; each LateUpdate then moves one point, in turn, to the newest
 * sample. Both axes wrap with fmod.
 */
#include "Scripts/Camera/CameraMovementCanvasDebug.h"

#include <cmath>

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"

namespace {
void PlaceAt(host::Image& point, host::Vec2 at) {
  // Equal anchors pin the point to one fraction of its parent, whatever the parent's size.
  if (auto* rect = point.gameObject().GetComponent<host::RectTransform>()) rect->anchorMin = rect->anchorMax = at;
}
}  // namespace

void CameraMovementCanvasDebug::Fields(host::FieldVisitor& f) {
  f("pointPrefab", pointPrefab);
  f("display", display);
  f("pointCount", pointCount);
  f("verticalCameraDisplayMeters", verticalCameraDisplayMeters);
  f("horizontalCameraDisplaySeconds", horizontalCameraDisplaySeconds);
}

void CameraMovementCanvasDebug::Start() {
  host::Runtime& rt = runtime();
  if (pointPrefab && display) {
    pointPrefab->gameObject().SetActive(false);
    points.clear();
    for (int i = 0; i < pointCount; ++i) {
      host::GameObject* copy = rt.Instantiate(pointPrefab->gameObject(), &display->transform());
      // Three points start at 0, 0.5 and 1; a single one would divide by zero, so it gets 0.
      const float across = pointCount > 1 ? static_cast<float>(i) / static_cast<float>(pointCount - 1) : 0;
      host::Image* point = copy->GetComponent<host::Image>();
      PlaceAt(*point, {across, 0});
      copy->SetActive(true);
      points.emplace_back(point);
    }
  }
  if (host::Camera* main = host::Camera::main(rt)) cam = &main->gameObject();
  if (cam) bottomPos = cam->transform().position().x;
}

void CameraMovementCanvasDebug::LateUpdate() {
  if (points.empty() || !cam) return;
  // The pool is a ring: with 256 points, frame 256 reuses point 0, the oldest sample.
  host::Image* point = points[static_cast<size_t>(frameCount % static_cast<int>(points.size()))].get();
  ++frameCount;
  // With 50 per height, a travel of 60 gives 10 / 50 = 0.2.
  const float y = std::fmod(cam->transform().position().x - bottomPos, verticalCameraDisplayMeters) / verticalCameraDisplayMeters;
  lastFrameTimePos = std::fmod(lastFrameTimePos + runtime().time().deltaTime() / horizontalCameraDisplaySeconds, 1.0f);
  if (point) PlaceAt(*point, {lastFrameTimePos, y});
}
