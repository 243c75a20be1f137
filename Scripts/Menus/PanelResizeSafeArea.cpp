/*
 * Anchors a panel to the screen's safe area and watches the screen on behalf of all panels. Awake
 * fills the shared record if it is still empty, Start sets the anchors, and Update compares the
 * live screen with the record: by resolution off mobile, by orientation and safe area on it.
 * Because the record is static, the first panel to notice a change updates it and the others find
 * nothing new, so one change raises its event once.
 */
#include "Scripts/Menus/PanelResizeSafeArea.h"

#include "Host/Core/Runtime.h"

GameEvent PanelResizeSafeArea::onOrientationChange;
GameEvent PanelResizeSafeArea::onResolutionChange;
bool PanelResizeSafeArea::isLandscape = false;
bool PanelResizeSafeArea::screenChangeVarsInitialized = false;
host::ScreenOrientation PanelResizeSafeArea::lastOrientation = host::ScreenOrientation::Unknown;
host::Vec2 PanelResizeSafeArea::lastResolution{0, 0};
host::Vec2 PanelResizeSafeArea::lastSafeArea{0, 0};
host::Ref<host::Camera> PanelResizeSafeArea::wantedCanvasCamera;

namespace {
host::Vec2 Resolution(const host::Screen& s) { return {static_cast<float>(s.width), static_cast<float>(s.height)}; }
host::Vec2 SafeAreaSize(const host::Screen& s) { return {s.safeArea.width, s.safeArea.height}; }
bool Landscape(host::ScreenOrientation o) {
  return o == host::ScreenOrientation::LandscapeLeft || o == host::ScreenOrientation::LandscapeRight;
}
}  // namespace

void PanelResizeSafeArea::Fields(host::FieldVisitor& f) {
  f("canvas", canvas);
  f("safeAreaTransform", safeAreaTransform);
}

void PanelResizeSafeArea::SetAllCanvasCamera(host::Camera* cam) {
  if (cam != wantedCanvasCamera.get()) wantedCanvasCamera = cam;
}

void PanelResizeSafeArea::ResetShared() {
  onOrientationChange = GameEvent{};
  onResolutionChange = GameEvent{};
  isLandscape = false;
  screenChangeVarsInitialized = false;
  lastOrientation = host::ScreenOrientation::Unknown;
  lastResolution = lastSafeArea = {0, 0};
  wantedCanvasCamera = nullptr;
}

std::function<void()> PanelResizeSafeArea::SetSharedAside() {
  // The captures are copies taken before ResetShared clears the statics, so this order matters.
  // Calling the result overwrites whatever was recorded or subscribed in between.
  auto restore = [orientationEvent = onOrientationChange, resolutionEvent = onResolutionChange, landscape = isLandscape,
                  initialized = screenChangeVarsInitialized, orientation = lastOrientation, resolution = lastResolution,
                  safeArea = lastSafeArea, camera = wantedCanvasCamera] {
    onOrientationChange = orientationEvent;
    onResolutionChange = resolutionEvent;
    isLandscape = landscape;
    screenChangeVarsInitialized = initialized;
    lastOrientation = orientation;
    lastResolution = resolution;
    lastSafeArea = safeArea;
    wantedCanvasCamera = camera;
  };
  ResetShared();
  return restore;
}

void PanelResizeSafeArea::Awake() {
  UpdateCanvasCamera();
  // A panel created later must not refresh the record: it could swallow a change that Update
  // hasn't noticed yet, and the event would be lost.
  if (screenChangeVarsInitialized) return;
  const host::Screen& s = runtime().screen();
  lastOrientation = s.orientation;
  lastResolution = Resolution(s);
  lastSafeArea = SafeAreaSize(s);
  screenChangeVarsInitialized = true;
}

void PanelResizeSafeArea::Start() { ApplySafeArea(); }

void PanelResizeSafeArea::UpdateCanvasCamera() {
  // A canvas that already has a camera keeps it.
  if (canvas && !canvas->camera && wantedCanvasCamera) canvas->camera = wantedCanvasCamera.get();
}

void PanelResizeSafeArea::ApplySafeArea() {
  if (!safeAreaTransform || !canvas) return;
  const host::PixelRect area = runtime().screen().safeArea;
  const host::PixelRect c = canvas->pixelRect();
  // Guards the divisions below. Anchors are fractions of the canvas: a safe area starting at x 100
  // and 1800 wide on a 2000-pixel canvas gives 0.05 and 0.95.
  if (c.width <= 0 || c.height <= 0) return;
  safeAreaTransform->anchorMin = {area.x / c.width, area.y / c.height};
  safeAreaTransform->anchorMax = {(area.x + area.width) / c.width, (area.y + area.height) / c.height};
}

void PanelResizeSafeArea::Update() {
  const host::Screen& s = runtime().screen();
  if (!s.isMobile) {
    const host::Vec2 r = Resolution(s);
    if (r.x != lastResolution.x || r.y != lastResolution.y) ResolutionChanged();
    return;
  }
  if (s.orientation != lastOrientation) OrientationChanged();
  const host::Vec2 a = SafeAreaSize(s), d{a.x - lastSafeArea.x, a.y - lastSafeArea.y};
  // Compares squared lengths, so differences under about 0.00001 pixel count as no change.
  if (d.x * d.x + d.y * d.y >= 9.9999994e-11f) SafeAreaChanged();
}

void PanelResizeSafeArea::OrientationChanged() {
  const host::Screen& s = runtime().screen();
  lastOrientation = s.orientation;
  lastResolution = Resolution(s);
  // Set before the event is raised, so that subscribers asking IsLandscape get the new answer.
  isLandscape = Landscape(s.orientation);
  onOrientationChange.Raise();
}

void PanelResizeSafeArea::ResolutionChanged() {
  const host::Screen& s = runtime().screen();
  const host::Vec2 r = Resolution(s);
  if (r.x == lastResolution.x && r.y == lastResolution.y) return;
  lastResolution = r;
  // A square screen counts as portrait.
  isLandscape = s.height < s.width;
  onResolutionChange.Raise();
}

void PanelResizeSafeArea::SafeAreaChanged() {
  const host::Vec2 a = SafeAreaSize(runtime().screen());
  // Only the record is updated; no event is raised and the anchors stay as Start set them.
  if (a.x != lastSafeArea.x || a.y != lastSafeArea.y) lastSafeArea = a;
}
