#pragma once
// Position, rotation about z and scale of a scene object, and its place in the hierarchy.
// World matrices are cached; changing a transform marks it and everything below it stale.

#include <cstdint>
#include <string_view>
#include <vector>

#include "Host/Core/Math.h"

namespace host {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  /// The object this transform belongs to.
  GameObject& gameObject() const { return owner_; }
  /// The parent transform, or null at the root.
  Transform* parent() const { return parent_; }
  /// The children in sibling order.
  const std::vector<Transform*>& children() const { return children_; }
  /// Number of children.
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child by index; null when out of range.
  Transform* GetChild(int i) const;
  /// Makes this a child of `p` (null: a root). With `worldPositionStays` the world placement is
  /// kept and the local one recomputed; otherwise the local values are kept.
  void SetParent(Transform* p, bool worldPositionStays = true);
  /// Descendant by a path of names separated by '/', or null.
  Transform* Find(std::string_view path) const;
  /// True when `t` is this or below this.
  bool IsAncestorOf(const Transform* t) const;

  /// Local position.
  Vec3 localPosition() const { return localPosition_; }
  /// Sets the local position.
  void SetLocalPosition(Vec3 p);
  /// Local rotation about z in degrees, counter-clockwise.
  float localRotation() const { return localRotation_; }
  /// Sets the local rotation about z in degrees.
  void SetLocalRotation(float degrees);
  /// Local scale.
  Vec3 localScale() const { return localScale_; }
  /// Sets the local scale.
  void SetLocalScale(Vec3 s);
  /// Sets local position and rotation at once.
  void SetLocalPositionAndRotation(Vec3 p, float degrees);

  /// World position.
  Vec3 position() const { return localToWorld().Translation(); }
  /// Moves the object so that its world position is `p`.
  void SetPosition(Vec3 p);
  /// World rotation about z in degrees, in (-180, 180].
  float rotation() const;
  /// Turns the object so that its world rotation is `degrees`.
  void SetRotation(float degrees);
  /// World scale along the object's own axes.
  Vec3 lossyScale() const { return localToWorld().Scale(); }

  /// Local-to-parent matrix, rebuilt only when the local values changed.
  const Affine& localMatrix() const;
  /// Local-to-world matrix, recomputed only when stale.
  const Affine& localToWorld() const { return dirty_ ? Refresh() : world_; }
  /// Tells world matrices apart over time: it differs from any earlier value once the matrix
  /// has gone stale, so what was worked out from the matrix can be kept until it changes,
  /// without reading the matrix again.
  uint32_t worldVersion() const { return dirty_ ? worldVersion_ + 1 : worldVersion_; }
  /// World-to-local matrix.
  Affine worldToLocal() const { return localToWorld().Inverse(); }
  /// Maps a local point to the world.
  Vec3 TransformPoint(Vec3 p) const { return localToWorld().Point(p); }
  /// Maps a world point into local space.
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().Point(p); }
  /// Maps a local direction (with scale) to the world.
  Vec3 TransformVector(Vec3 v) const { return localToWorld().Vector(v); }
  /// Maps a world direction into local space.
  Vec3 InverseTransformVector(Vec3 v) const { return worldToLocal().Vector(v); }

  /// Detaches from the parent without touching local values (used when an object is freed).
  void DetachFromParent();

  /// Told when a watched transform's world placement goes stale (it or an ancestor changed), so
  /// a subsystem that mirrors many placements need not poll them all.
  class Watcher {
   public:
    /// `t`'s world matrix is stale; it is told again only after somebody has read the matrix.
    virtual void TransformChanged(Transform& t) = 0;

   protected:
    ~Watcher() = default;
  };
  /// Sets the one watcher of this transform (null: none).
  void SetWatcher(Watcher* w) { watcher_ = w; }

  /// Told when a child's own placement changes (its local position, rotation or scale) and when
  /// a child joins or leaves, so a parent that indexes its children by place need not poll them.
  class ChildWatcher {
   public:
    /// `child` changed its local position, rotation or scale.
    virtual void ChildMoved(Transform& child) = 0;
    /// `child` became a child of this transform, or left it (then its parent is another).
    virtual void ChildJoinedOrLeft(Transform& child) = 0;

   protected:
    ~ChildWatcher() = default;
  };
  /// Sets the one watcher of this transform's children (null: none).
  void SetChildWatcher(ChildWatcher* w) { childWatcher_ = w; }

 private:
  void MarkDirty();
  void LocalChanged();
  // Out of line, so that reading a fresh matrix (every drawn sprite, every frame) is one test.
  const Affine& Refresh() const;
  Affine parentMatrix() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The children whose world matrices were read since this one last went stale: only they need
  // marking, so moving a layer of a thousand tiles that nobody looks at touches none of them.
  mutable std::vector<Transform*> freshChildren_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Watcher* watcher_ = nullptr;
  ChildWatcher* childWatcher_ = nullptr;
  mutable Affine local_;
  mutable Affine world_;
  // Invariant: a dirty transform has only dirty descendants, so marking can stop early.
  mutable bool dirty_ = true;
  // The local matrix is rebuilt only when the local values change, not when a parent moves.
  mutable bool localDirty_ = true;
  // Listed in the parent's freshChildren_ (at most once, though it may have gone stale since).
  mutable bool listedFresh_ = false;
  // Counts the world matrices computed.
  mutable uint32_t worldVersion_ = 0;
};

}  // namespace host
