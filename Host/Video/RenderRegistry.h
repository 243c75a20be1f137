#pragma once
// The cameras, renderers and overlays (canvases) that are live in a runtime. Each enables itself here, so
// drawing and "the main camera" never have to search the scene. It adds itself to the runtime
// on first use, drawing or not (headless game logic still asks for the main camera).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Host/Core/Subsystem.h"
#include "Host/Core/Transform.h"
#include "Host/Video/View.h"

namespace host {

class Camera;
class CullingGrid;
class Overlay;
class Renderer;
class Runtime;
struct Sprite;

class RenderRegistry : public Subsystem {
 public:
  /// The registry of a runtime, added when missing.
  static RenderRegistry& Of(Runtime& runtime);

  /// Live renderers that no grid holds, in no particular order.
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  /// Calls `visit(Renderer*)` for the renderers that no grid holds, in the order of
  /// `renderers()`, leaving out those with a kept box (sprites) that does not touch the view.
  template <class Visit>
  void ForEachListedNear(const View& view, Visit&& visit) const;
  /// Live grids; each holds the live renderers of its object's children.
  const std::vector<CullingGrid*>& grids() const { return grids_; }
  /// Live renderers, those in grids included.
  size_t rendererCount() const;
  /// Live cameras, in the order enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// Live overlays, in the order enabled.
  const std::vector<Overlay*>& overlays() const { return overlays_; }
  /// The enabled camera tagged Camera::kMainTag, else the first enabled camera, else null.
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
  void Add(Overlay* o);
  void Remove(Overlay* o);

 private:
  // What a listed renderer covered when its transform and sprite were last seen as they are.
  struct KeptBox {
    WorldBox box;
    const Transform* transform = nullptr;
    const Sprite* const* sprite = nullptr;  // null: the renderer's box is not kept
    const Sprite* seenSprite = nullptr;
    uint32_t seenVersion = 0;
    bool seen = false;
  };
  void Enlist(Renderer* r);
  void Delist(Renderer* r);
  /// The box of listed renderer `i`, worked out again when its transform or sprite changed.
  const WorldBox& BoxOf(size_t i) const;
  void Rebox(size_t i) const;

  std::vector<Renderer*> renderers_;
  // Beside renderers_: a sprite out of sight costs two comparisons a frame, not its corners.
  mutable std::vector<KeptBox> boxes_;
  std::vector<CullingGrid*> grids_;
  std::vector<Camera*> cameras_;
  std::vector<Overlay*> overlays_;
};

inline const WorldBox& RenderRegistry::BoxOf(size_t i) const {
  const KeptBox& k = boxes_[i];
  if (!k.seen || *k.sprite != k.seenSprite || k.transform->worldVersion() != k.seenVersion) Rebox(i);
  return k.box;
}

template <class Visit>
void RenderRegistry::ForEachListedNear(const View& view, Visit&& visit) const {
  for (size_t i = 0; i < renderers_.size(); ++i)
    if (!boxes_[i].sprite || view.Touches(BoxOf(i))) visit(renderers_[i]);
}

}  // namespace host
