#include "Scripts/Menus/PanelResizeSafeArea.h"

#include "Host/Core/PerRuntime.h"
#include "Host/Core/Runtime.h"
#include "Host/Interface/ScreenParts.h"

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

PanelResizeSafeArea::Shared& PanelResizeSafeArea::shared(host::Runtime& runtime) {
  return host::PerRuntime<Shared>(runtime);
}

void PanelResizeSafeArea::SetAllCanvasCamera(host::Runtime& runtime, host::Camera* cam) {
  host::Ref<host::Camera>& wanted = shared(runtime).wantedCanvasCamera;
  if (cam != wanted.get()) wanted = cam;
}

void PanelResizeSafeArea::Awake() {
  UpdateCanvasCamera();
  Shared& sh = shared(runtime());
  if (sh.screenChangeVarsInitialized) return;
  const host::Screen& s = runtime().screen();
  sh.lastOrientation = s.orientation;
  sh.lastResolution = Resolution(s);
  sh.lastSafeArea = SafeAreaSize(s);
  sh.screenChangeVarsInitialized = true;
}

void PanelResizeSafeArea::Start() { ApplySafeArea(); }

void PanelResizeSafeArea::UpdateCanvasCamera() {
  const host::Ref<host::Camera>& wanted = shared(runtime()).wantedCanvasCamera;
  if (canvas && !canvas->camera && wanted) canvas->camera = wanted.get();
}

// The canvas's frame, not the screen: a canvas may draw into a camera's part of the screen.
void PanelResizeSafeArea::ApplySafeArea() {
  if (!safeAreaTransform || !canvas) return;
  const host::PixelRect frame = canvas->pixelRect();
  host::FitToSafeArea(*safeAreaTransform, runtime().screen().safeArea, {frame.width, frame.height});
}

void PanelResizeSafeArea::Update() {
  const host::Screen& s = runtime().screen();
  const Shared& sh = shared(runtime());
  if (!s.isMobile) {
    const host::Vec2 r = Resolution(s);
    if (r.x != sh.lastResolution.x || r.y != sh.lastResolution.y) ResolutionChanged();
    return;
  }
  if (s.orientation != sh.lastOrientation) OrientationChanged();
  const host::Vec2 a = SafeAreaSize(s), d{a.x - sh.lastSafeArea.x, a.y - sh.lastSafeArea.y};
  if (d.x * d.x + d.y * d.y >= 9.9999994e-11f) SafeAreaChanged();
}

void PanelResizeSafeArea::OrientationChanged() {
  const host::Screen& s = runtime().screen();
  Shared& sh = shared(runtime());
  sh.lastOrientation = s.orientation;
  sh.lastResolution = Resolution(s);
  sh.isLandscape = Landscape(s.orientation);
  sh.onOrientationChange.Raise();
}

void PanelResizeSafeArea::ResolutionChanged() {
  const host::Screen& s = runtime().screen();
  Shared& sh = shared(runtime());
  const host::Vec2 r = Resolution(s);
  if (r.x == sh.lastResolution.x && r.y == sh.lastResolution.y) return;
  sh.lastResolution = r;
  sh.isLandscape = s.height < s.width;
  sh.onResolutionChange.Raise();
}

void PanelResizeSafeArea::SafeAreaChanged() {
  Shared& sh = shared(runtime());
  const host::Vec2 a = SafeAreaSize(runtime().screen());
  if (a.x != sh.lastSafeArea.x || a.y != sh.lastSafeArea.y) sh.lastSafeArea = a;
}
