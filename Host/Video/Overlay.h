#pragma once
// What draws over a camera's world once its renderers are drawn: an interface's canvas. Drawing
// knows it only by this, so the interface builds on drawing and not the other way round.

namespace host {

class Camera;
struct DrawContext;

class Overlay {
 public:
  /// The camera whose world it draws over; null: over the whole screen, after every camera.
  virtual const Camera* overlaidCamera() const = 0;
  /// The overlays of one camera draw in increasing order of this.
  virtual int overlayOrder() const = 0;
  /// Writes its drawing into `out`.
  virtual void Draw(DrawContext& out) = 0;

 protected:
  ~Overlay() = default;
};

}  // namespace host
