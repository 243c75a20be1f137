#pragma once
// Fits an interface panel to the part of the screen free of notches and rounded corners, once at
// start-up. All panels share one record of the screen's orientation, resolution and safe-area
// size, notice changes of them every frame and raise two shared events; canvases without a
// camera may be handed a shared one.

#include <functional>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Math.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Video/Camera.h"
#include "Scripts/Utils/GameEvent.h"

class PanelResizeSafeArea : public host::Component {
  BOGIE_COMPONENT(PanelResizeSafeArea)
 public:
  /// Raised after the phone was turned.
  static GameEvent onOrientationChange;
  /// Raised after the screen changed its size.
  static GameEvent onResolutionChange;

  host::Ref<host::Canvas> canvas;                  ///< scene: the panel's canvas
  host::Ref<host::RectTransform> safeAreaTransform;  ///< scene: the panel's rectangle; may be empty

  void Fields(host::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Whether the last change of orientation or resolution left the screen in landscape.
  static bool IsLandscape() { return isLandscape; }
  /// Hands `cam` to canvases without a camera that are created from now on.
  static void SetAllCanvasCamera(host::Camera* cam);
  /// Forgets the shared record and the events' subscribers, as a fresh launch has them.
  static void ResetShared();
  /// Sets the shared record and the subscribers aside and forgets them; the result puts them back.
  static std::function<void()> SetSharedAside();

 private:
  void ApplySafeArea();
  void UpdateCanvasCamera();
  void OrientationChanged();
  void ResolutionChanged();
  void SafeAreaChanged();

  static bool isLandscape;
  static bool screenChangeVarsInitialized;
  static host::ScreenOrientation lastOrientation;
  static host::Vec2 lastResolution;
  static host::Vec2 lastSafeArea;
  static host::Ref<host::Camera> wantedCanvasCamera;
};
