#pragma once
// The cameras, renderers and canvases that are live in a runtime. Each enables itself here, so
// drawing and "the main camera" never have to search the scene. It adds itself to the runtime
// on first use, drawing or not (headless game logic still asks for the main camera).

#include <vector>

#include "Host/Core/Subsystem.h"

namespace host {

class Camera;
class Canvas;
class Renderer;
class Runtime;

class RenderRegistry : public Subsystem {
 public:
  /// The registry of a runtime, added when missing.
  static RenderRegistry& Of(Runtime& runtime);

  /// Live renderers, in no particular order.
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  /// Live cameras, in the order enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// Live canvases, in the order enabled.
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  /// The enabled camera tagged "MainCamera", else the first enabled camera, else null.
  Camera* mainCamera() const;

  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Canvas* c);
  void Remove(Canvas* c);

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Canvas*> canvases_;
};

}  // namespace host
