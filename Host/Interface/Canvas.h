#pragma once
// The root of an interface: its rectangles are laid out in the pixel rectangle of its camera (or
// of the whole screen when it has none) and drawn over that camera's world. A world-space canvas
// instead stands in its camera's world as a rectangle placed by its own transform, so game code
// can move interface objects in world units (lined up with a view edge, jittered on a hit).

#include "Host/Core/Component.h"
#include "Host/Core/Ref.h"
#include "Host/Core/Screen.h"
#include "Host/Video/Camera.h"
#include "Host/Video/DrawContext.h"
#include "Host/Video/Overlay.h"

namespace host {

class Canvas : public Component, public Overlay {
  BOGIE_COMPONENT(Canvas)
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  Ref<Camera> camera;             ///< the camera it is bound to; none: the whole screen, over everything
  int sortingOrder = 0;           ///< canvases of one camera draw in increasing order
  Vec2 referenceResolution{0, 0}; ///< the size the layout is designed for; (0, 0): one unit is one pixel
  float matchWidthOrHeight = 0;   ///< 0 scales with the width, 1 with the height, between: blended
  bool worldSpace = false;        ///< placed by its transform in `camera`'s world, one layout unit per unit of scale

  /// Where it lies, in pixels from the bottom-left of the screen. In world space: its own
  /// rectangle (the RectTransform's size about its pivot, at the transform's world position plus
  /// the anchored offset, in units of the world scale) as `camera` shows it; nothing without a camera.
  PixelRect pixelRect() const;
  /// Screen pixels per layout unit (in world space: the camera's pixels per unit of the y scale).
  float scaleFactor() const;
  /// Writes every active image and text below it, in hierarchy order, clipped to the camera's view.
  void Draw(DrawContext& out) override;
  /// Its camera: drawn over that camera's world, or over everything without one.
  const Camera* overlaidCamera() const override { return camera.get(); }
  /// Its sorting order among the canvases of its camera.
  int overlayOrder() const override { return sortingOrder; }

 private:
  PixelRect WorldRect(const Camera& cam) const;
};

}  // namespace host
