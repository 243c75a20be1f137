#pragma once
// Finds an object's child renderers by place. Put it on an object whose children each draw
// near their own position, such as a background layer of tiles: a frame then visits only the
// children around what a camera sees and reads none of the others' transforms, so a layer of a
// thousand tiles, mostly out of sight, costs what its visible tiles cost.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Transform.h"
#include "Host/Video/View.h"

namespace host {

class Renderer;
class RenderRegistry;
struct Sprite;

class CullingGrid : public Component, private Transform::ChildWatcher {
  BOGIE_COMPONENT(CullingGrid)
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// How far from its position, in this object's local units, each child may draw (its sprite
  /// and all); a child drawing further may be left out where it shows.
  float reach = 1;

  /// Live renderers of the children.
  size_t size() const { return count_; }
  /// Calls `visit(Renderer*, const Affine& world)` for each child renderer whose position lies
  /// within `reach` of the view, row by row from the bottom, left to right in a row; `world` is
  /// the child's world matrix to the bit, worked out here without reading the child's transform.
  template <class Visit>
  void ForEachNear(const View& view, Visit&& visit) const;
  /// Calls `visit(Renderer*)` for each child renderer.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& [row, members] : rows_)
      for (const Member& m : members) visit(m.renderer);
  }

 private:
  friend class RenderRegistry;
  // The local matrix is kept beside the renderer: a moving layer then places its visible
  // children from one contiguous row, and their transforms are neither read nor marked stale.
  // It is read again from the child only when next visited after the child moved, so that the
  // tiles a layer moves about while nobody draws cost no more than before.
  struct Member {
    float x;
    Renderer* renderer;
    const Sprite* const* sprite;  // the renderer's boxSprite(); null when its drawing moves by itself
    mutable bool placed;          // `local` and `box` are the child's now, for the sprite `seen`
    mutable Affine local;
    // What `seen` covers under `local`, in this object's units and grown by more than any
    // rounding: a child near the edge whose sprite is the one seen is told out of sight from
    // this row alone, without calling on the renderer.
    mutable const Sprite* seen;
    mutable WorldBox box;
  };
  /// Files a live renderer of a child by its local position.
  void Insert(Renderer* r);
  /// Takes a renderer out again.
  void Erase(Renderer* r);
  /// A child's renderers are filed where it stands now, to be placed anew when next visited.
  void ChildMoved(Transform& child) override;
  /// A child that joined gives its renderers to the grid; one that left takes them to the list.
  void ChildJoinedOrLeft(Transform& child) override;
  void FileInRow(Renderer* r);
  void TakeFromRow(Renderer* r);
  /// Where a filed renderer stands in its row; null when it is not there.
  Member* Find(const Renderer* r);
  /// The row of a local y.
  static int RowOf(float y);
  /// The local rectangle `view` covers; false when it cannot be told.
  bool LocalBounds(const View& view, float& x0, float& y0, float& x1, float& y1) const;
  /// Reads `m.local` from the child and works out `m.box` for the renderer's sprite now.
  static void Place(const Member& m);

  // Rows by the whole part of the local y; each row sorted by local x.
  std::map<int, std::vector<Member>> rows_;
  RenderRegistry* registry_ = nullptr;
  size_t count_ = 0;
};

template <class Visit>
void CullingGrid::ForEachNear(const View& view, Visit&& visit) const {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const bool bounded = LocalBounds(view, x0, y0, x1, y1);
  const Affine& toWorld = transform().localToWorld();
  const float r = std::max(reach, 0.0f);
  auto row = bounded ? rows_.lower_bound(RowOf(y0 - r)) : rows_.begin();
  const auto rowEnd = bounded ? rows_.upper_bound(RowOf(y1 + r)) : rows_.end();
  // Kept boxes and the view compare in local units only where this object is not turned, so
  // that a local rectangle is a world rectangle. The view is grown by more than the rounding
  // of the world corners, which sums terms as large as the view's world bounds.
  const bool boxed = bounded && toWorld.b == 0 && toWorld.c == 0;
  float bx0 = x0, by0 = y0, bx1 = x1, by1 = y1;
  if (boxed) {
    const float sx = std::max(std::fabs(view.left), std::fabs(view.right)) + std::fabs(toWorld.tx);
    const float sy = std::max(std::fabs(view.bottom), std::fabs(view.top)) + std::fabs(toWorld.ty);
    const float gx = 1e-5f * (1 + std::max(std::fabs(x0), std::fabs(x1)) + sx / std::fabs(toWorld.a));
    const float gy = 1e-5f * (1 + std::max(std::fabs(y0), std::fabs(y1)) + sy / std::fabs(toWorld.d));
    bx0 -= gx, bx1 += gx, by0 -= gy, by1 += gy;
  }
  for (; row != rowEnd; ++row) {
    const std::vector<Member>& members = row->second;
    auto it = members.begin();
    if (bounded)
      it = std::lower_bound(members.begin(), members.end(), x0 - r, [](const Member& m, float x) { return m.x < x; });
    for (; it != members.end() && (!bounded || it->x <= x1 + r); ++it) {
      if (!it->placed || (it->sprite && *it->sprite != it->seen)) Place(*it);
      if (boxed && it->sprite) {
        const WorldBox& b = it->box;
        if (b.minX > bx1 || b.maxX < bx0 || b.minY > by1 || b.maxY < by0) continue;
      }
      // The product the child's transform would compute, so its corners come out the same.
      visit(it->renderer, toWorld * it->local);
    }
  }
}

}  // namespace host
