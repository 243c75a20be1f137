#include "Host/Core/Transform.h"

#include <algorithm>

#include "Host/Core/GameObject.h"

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
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  parent_ = nullptr;
  MarkDirty();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || p == this || (p && IsAncestorOf(p))) return;
  const Affine world = localToWorld();
  DetachFromParent();
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    const Affine local = parentMatrix().Inverse() * world;
    localPosition_ = local.Translation();
    localRotation_ = local.RotationDegrees();
    localScale_ = local.Scale();
    localDirty_ = true;
  }
  MarkDirty();
  owner_.OnParentChanged();
}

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
  localDirty_ = true;
  MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  localDirty_ = true;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  localDirty_ = true;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(Vec3 p, float degrees) {
  localPosition_ = p;
  localRotation_ = degrees;
  localDirty_ = true;
  MarkDirty();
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

Affine Transform::parentMatrix() const { return parent_ ? parent_->localToWorld() : Affine{}; }

const Affine& Transform::localToWorld() const {
  if (dirty_) {
    if (localDirty_) {
      local_ = Affine::TRS(localPosition_, localRotation_, localScale_);
      localDirty_ = false;
    }
    world_ = parent_ ? parent_->localToWorld() * local_ : local_;
    dirty_ = false;
  }
  return world_;
}

void Transform::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  if (watcher_) watcher_->TransformChanged(*this);
  for (Transform* c : children_) c->MarkDirty();
}

}  // namespace host
