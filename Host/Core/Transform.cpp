/*
 * Keeps the parent and child links of the hierarchy and computes world matrices lazily. Setters
 * change the local values and mark the transform stale; the next read goes through Refresh, which
 * first brings the parent up to date and then lists the child with it. MarkDirty follows those
 * lists downward, so it reaches just the descendants whose matrices were read.
 */
#include "Host/Core/Transform.h"

#include <algorithm>

#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"

namespace host {

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

bool Transform::IsAncestorOf(const Transform* t) const {
  for (; t; t = t->parent_)
    if (t == this) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  Transform* old = parent_;
  std::erase(old->children_, this);
  owner_.runtime().StructureChanged();
  // The old parent must forget this pointer too, or its next MarkDirty would still reach a child
  // that has left or been freed.
  if (listedFresh_) std::erase(old->freshChildren_, this);
  listedFresh_ = false;
  parent_ = nullptr;
  MarkDirty();
  if (old->childWatcher_) old->childWatcher_->ChildJoinedOrLeft(*this);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  // Refusing a descendant as the new parent keeps the hierarchy free of cycles, on which the
  // upward walks would never end.
  if (p == parent_ || p == this || (p && IsAncestorOf(p))) return;
  // Copied before detaching, because afterwards the old parent no longer contributes to the
  // matrix.
  const Affine world = localToWorld();
  DetachFromParent();
  parent_ = p;
  if (p) p->children_.push_back(this);
  owner_.runtime().StructureChanged();
  if (worldPositionStays) {
    const Affine local = parentMatrix().Inverse() * world;
    localPosition_ = local.Translation();
    localRotation_ = local.RotationDegrees();
    localScale_ = local.Scale();
    localDirty_ = true;
  }
  // Needed even after DetachFromParent, which returns early for a root and so has marked nothing.
  MarkDirty();
  if (p && p->childWatcher_) p->childWatcher_->ChildJoinedOrLeft(*this);
  owner_.OnParentChanged();
}

// Follows the first child of each name without backtracking. Empty parts and "." are skipped, so
// "a//b" equals "a/b"; an empty path gives this transform, and ".." above a root gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    if (name == "..") { t = t->parent_; continue; }
    const Transform* next = nullptr;
    for (const Transform* c : t->children_)
      if (c->owner_.name() == name) { next = c; break; }
    t = next;
  }
  return const_cast<Transform*>(t);
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  LocalChanged();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  LocalChanged();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  LocalChanged();
}
void Transform::SetLocalPositionAndRotation(Vec3 p, float degrees) {
  localPosition_ = p;
  localRotation_ = degrees;
  LocalChanged();
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->localToWorld().Inverse().Point(p) : p);
}

float Transform::rotation() const {
  if (!parent_) return localRotation_;
  return localToWorld().RotationDegrees();
}

void Transform::SetRotation(float degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

void Transform::LocalChanged() {
  localDirty_ = true;
  MarkDirty();
  if (parent_ && parent_->childWatcher_) parent_->childWatcher_->ChildMoved(*this);
}

Affine Transform::parentMatrix() const { return parent_ ? parent_->localToWorld() : Affine{}; }

const Affine& Transform::localMatrix() const {
  if (localDirty_) {
    local_ = Affine::TRS(localPosition_, localRotation_, localScale_);
    localDirty_ = false;
  }
  return local_;
}

const Affine& Transform::Refresh() const {
  const Affine& local = localMatrix();
  if (parent_) {
    world_ = parent_->localToWorld() * local;
    if (!listedFresh_) {
      parent_->freshChildren_.push_back(const_cast<Transform*>(this));
      listedFresh_ = true;
    }
  } else {
    world_ = local;
  }
  dirty_ = false;
  // Matches worldVersion(), which reports one more while stale: a stale 4 reads as 5 before and
  // after this refresh.
  ++worldVersion_;
  return world_;
}

void Transform::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  if (watcher_) watcher_->TransformChanged(*this);
  // Children never read since this went stale last are stale already, and so are theirs.
  // By index: a watcher may read a child again, which lists it anew.
  for (size_t i = 0; i < freshChildren_.size(); ++i) {
    Transform* c = freshChildren_[i];
    c->listedFresh_ = false;
    c->MarkDirty();
  }
  freshChildren_.clear();
}

}  // namespace host
