#pragma once
// An orthographic camera: what part of the world it shows, where on the screen, and in which order.

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"
#include "Host/Core/Screen.h"

namespace host {

struct View;

class Camera : public Component {
  BOGIE_COMPONENT(Camera)
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  float orthographicSize = 5;             ///< half the view's height in world units
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  bool clear = true;                      ///< fills its viewport with the background colour first
  float depth = 0;                        ///< cameras draw in increasing depth
  int cullingMask = -1;                   ///< bit i set: objects on layer i are drawn
  Vec2 viewportPosition{0, 0};            ///< lower-left of the viewport, fractions of the screen
  Vec2 viewportSize{1, 1};                ///< size of the viewport, fractions of the screen

  /// The tag of the camera main() prefers.
  static constexpr const char* kMainTag = "MainCamera";
  /// The main camera of a runtime (tagged kMainTag, else the first enabled), or null.
  static Camera* main(Runtime& runtime);

  /// The viewport in pixels from the bottom-left of the screen.
  PixelRect pixelRect() const;
  /// Viewport width in pixels.
  int pixelWidth() const;
  /// Viewport height in pixels.
  int pixelHeight() const;
  /// Width over height of the viewport.
  float aspect() const;
  /// A screen point (pixels from the bottom-left; z is the distance in front of the camera) in the world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// A world point on the screen, in pixels from the bottom-left; z is the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// A viewport point (fractions of the viewport) in the world.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  /// True when a screen point lies inside the viewport.
  bool ContainsScreenPoint(Vec2 screen) const;
  /// This frame's view for drawing.
  View MakeView() const;
};

}  // namespace host
