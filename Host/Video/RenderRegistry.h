#pragma once
// The cameras, renderers and canvases that are live in a runtime. Each enables itself here, so
// drawing and "the main camera" never have to search the scene. It adds itself to the runtime
// on first use, drawing or not (headless game logic still asks for the main camera).

#include <cstddef>
#include <vector>

#include "Host/Core/Subsystem.h"

namespace host {

class Camera;
class Canvas;
class CullingGrid;
class Renderer;
class Runtime;

class RenderRegistry : public Subsystem {
 public:
  /// The registry of a runtime, added when missing.
  static RenderRegistry& Of(Runtime& runtime);

  /// Live renderers that no grid holds, in no particular order.
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  /// Live grids; each holds the live renderers of its object's children.
  const std::vector<CullingGrid*>& grids() const { return grids_; }
  /// Live renderers, those in grids included.
  size_t rendererCount() const;
  /// Live cameras, in the order enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// Live canvases, in the order enabled.
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  /// The enabled camera tagged "MainCamera", else the first enabled camera, else null.
  Camera* mainCamera() const;

  /// A renderer goes live: into its parent's grid when the parent has one, else the list.
  void Add(Renderer* r);
  void Remove(Renderer* r);
  /// A live renderer whose object changed parents is filed again; others are left.
  void Refile(Renderer* r);
  /// A grid goes live and takes the live renderers of its object's children from the list.
  void Add(CullingGrid* g);
  /// A grid leaves and gives its renderers back to the list.
  void Remove(CullingGrid* g);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Canvas* c);
  void Remove(Canvas* c);

 private:
  void Enlist(Renderer* r);
  void Delist(Renderer* r);

  std::vector<Renderer*> renderers_;
  std::vector<CullingGrid*> grids_;
  std::vector<Camera*> cameras_;
  std::vector<Canvas*> canvases_;
};

}  // namespace host
