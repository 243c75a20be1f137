#pragma once
// Fits an interface panel to the part of the screen free of notches and rounded corners, once at
// start-up. All panels of a game share one record of the screen's orientation, resolution and
// safe-area size, notice changes of them every frame and raise two shared events; canvases
// without a camera may be handed a shared one. The record is the game's, kept by its runtime.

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
  /// What the panels of one game share.
  struct Shared {
    GameEvent onOrientationChange;             ///< raised after the phone was turned
    GameEvent onResolutionChange;              ///< raised after the screen changed its size
    bool isLandscape = false;                  ///< the last change of orientation or resolution left it in landscape
    bool screenChangeVarsInitialized = false;  ///< the first panel to wake noted the screen below
    // The screen as last noticed: its orientation, its size in pixels and its safe area's size.
    host::ScreenOrientation lastOrientation = host::ScreenOrientation::Unknown;
    host::Vec2 lastResolution{0, 0};
    host::Vec2 lastSafeArea{0, 0};
    host::Ref<host::Camera> wantedCanvasCamera;  ///< handed to canvases without a camera
  };

  /// The record the panels of the game `runtime` plays share.
  static Shared& shared(host::Runtime& runtime);

  host::Ref<host::Canvas> canvas;                  ///< scene: the panel's canvas
  host::Ref<host::RectTransform> safeAreaTransform;  ///< scene: the panel's rectangle; may be empty

  void Fields(host::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Whether the last change of orientation or resolution left the screen of `runtime` in landscape.
  static bool IsLandscape(host::Runtime& runtime) { return shared(runtime).isLandscape; }
  /// Hands `cam` to canvases of `runtime` without a camera that are created from now on.
  static void SetAllCanvasCamera(host::Runtime& runtime, host::Camera* cam);

 private:
  void ApplySafeArea();
  void UpdateCanvasCamera();
  void OrientationChanged();
  void ResolutionChanged();
  void SafeAreaChanged();
};
