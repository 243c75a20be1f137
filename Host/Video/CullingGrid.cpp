/*
 * Files child renderers in rows by local y, sorted by x within a row, so that a view's local
 * rectangle picks out the few worth visiting. FileInRow stores the row and x on the renderer
 * itself, and Find and TakeFromRow look it up by those, so they must match the entry until it is
 * taken out. Moves only refile or mark an entry; its matrix and box are worked out by Place when
 * ForEachNear next reaches it.
 */
#include "Host/Video/CullingGrid.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"
#include "Host/Video/RenderRegistry.h"
#include "Host/Video/Renderer.h"
#include "Host/Video/Sprite.h"

namespace host {

int CullingGrid::RowOf(float y) {
  // Positions far beyond any scene (or not a number) share the outermost rows rather than overflow.
  if (!(y > -1e9f)) return y > 0 ? 1000000000 : -1000000000;
  // Rounded down, where a bare cast would round towards zero: -0.5 goes to row -1 and 0.5 to row
  // 0, so each row here is one unit high.
  return static_cast<int>(std::floor(std::min(y, 1e9f)));
}

void CullingGrid::Fields(FieldVisitor& f) { f("reach", reach); }

void CullingGrid::OnEnable() {
  // Set before the watcher is, because ChildJoinedOrLeft goes through registry_.
  registry_ = &RenderRegistry::Of(runtime());
  transform().SetChildWatcher(this);
  registry_->Add(this);
}

void CullingGrid::OnDisable() {
  transform().SetChildWatcher(nullptr);
  registry_->Remove(this);
}

void CullingGrid::Insert(Renderer* r) {
  FileInRow(r);
  ++count_;
}

void CullingGrid::Erase(Renderer* r) {
  TakeFromRow(r);
  r->grid_ = nullptr;
  --count_;
}

void CullingGrid::FileInRow(Renderer* r) {
  const Vec3 p = r->transform().localPosition();
  r->grid_ = this;
  r->gridRow_ = RowOf(p.y);
  r->gridX_ = p.x;
  std::vector<Member>& row = rows_[r->gridRow_];
  // The upper bound puts a renderer after those of equal x, so they stay in the order they were
  // filed.
  const auto at = std::upper_bound(row.begin(), row.end(), p.x, [](float x, const Member& m) { return x < m.x; });
  row.insert(at, Member{p.x, r, r->boxSprite(), false, {}, nullptr, {}});
}

CullingGrid::Member* CullingGrid::Find(const Renderer* r) {
  const auto row = rows_.find(r->gridRow_);
  if (row == rows_.end()) return nullptr;
  std::vector<Member>& members = row->second;
  // Several members may share one x, so the search finds the first of them and then steps on to
  // the renderer itself.
  auto it = std::lower_bound(members.begin(), members.end(), r->gridX_, [](const Member& m, float x) { return m.x < x; });
  while (it != members.end() && it->renderer != r) ++it;
  return it == members.end() ? nullptr : &*it;
}

void CullingGrid::TakeFromRow(Renderer* r) {
  Member* m = Find(r);
  if (!m) return;
  std::vector<Member>& members = rows_.find(r->gridRow_)->second;
  members.erase(members.begin() + (m - members.data()));
  // Empty rows are dropped, so a visit walks only rows that hold something.
  if (members.empty()) rows_.erase(r->gridRow_);
}

// A child going from y 3.1 to 3.7 at the same x keeps its entry, which is only marked to be placed
// again. Otherwise the entry is taken out and filed anew, without Insert or Erase, so count_ stays
// as it is.
void CullingGrid::ChildMoved(Transform& child) {
  const Vec3 p = child.localPosition();
  const int row = RowOf(p.y);
  for (const auto& c : child.gameObject().components()) {
    auto* r = ComponentCast<Renderer>(c.get());
    if (!r || r->grid_ != this) continue;
    // Turning a tile or scaling it leaves it where it was filed.
    if (Member* m = row == r->gridRow_ && p.x == r->gridX_ ? Find(r) : nullptr) {
      m->placed = false;
      continue;
    }
    TakeFromRow(r);
    FileInRow(r);
  }
}

void CullingGrid::ChildJoinedOrLeft(Transform& child) {
  for (const auto& c : child.gameObject().components())
    if (auto* r = ComponentCast<Renderer>(c.get())) registry_->Refile(r);
}

bool CullingGrid::LocalBounds(const View& view, float& x0, float& y0, float& x1, float& y1) const {
  const Affine& toWorld = transform().localToWorld();
  // A layer squashed flat has no inverse: then every child is looked at.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  const Affine toLocal = toWorld.Inverse();
  // All four corners are mapped because a turned layer sees the view as a slanted rectangle; the
  // result is the upright box around it.
  const float xs[2] = {view.left, view.right}, ys[2] = {view.bottom, view.top};
  x0 = y0 = 1e30f;
  x1 = y1 = -1e30f;
  for (float wx : xs)
    for (float wy : ys) {
      const Vec3 p = toLocal.Point({wx, wy, 0});
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  const float r = std::max(reach, 0.0f);
  // Refuses bounds that would leave RowOf's range once reach is added, and the 1e30 starting
  // values if no corner was a number. ForEachNear then visits every child.
  const auto sane = [&](float v) { return std::fabs(v) + r < 1e9f; };
  return sane(x0) && sane(x1) && sane(y0) && sane(y1);
}

void CullingGrid::Place(const Member& m) {
  m.local = m.renderer->gameObject().transform().localMatrix();
  m.placed = true;
  if (!m.sprite) return;
  // Remembering the sprite lets ForEachNear notice a change by comparing pointers and place the
  // member again.
  const Sprite* s = m.seen = *m.sprite;
  if (!s) {
    m.box = {};  // draws nothing, and touches nothing
    return;
  }
  const Vec2 size = s->worldSize();
  // The pivot is a fraction of the size: a 2 by 1 sprite with pivot (0.5, 0) spans x from -1 to 1
  // and y from 0 to 1.
  const float x0 = -s->pivot.x * size.x, y0 = -s->pivot.y * size.y;
  const float xs[2] = {x0, x0 + size.x}, ys[2] = {y0, y0 + size.y};
  const Affine& l = m.local;
  WorldBox b;
  for (float x : xs)
    for (float y : ys) {
      const float px = l.a * x + l.c * y + l.tx, py = l.b * x + l.d * y + l.ty;
      b.minX = std::min(b.minX, px), b.maxX = std::max(b.maxX, px);
      b.minY = std::min(b.minY, py), b.maxY = std::max(b.maxY, py);
    }
  // Grown by more than the rounding of the corners, here and in the world; a box that cannot be
  // told (a size or place not a number) is always handed over.
  const float grow = 1e-5f * (1 + std::max({std::fabs(b.minX), std::fabs(b.maxX), std::fabs(b.minY), std::fabs(b.maxY)}));
  // Negated so that a value that is not a number also ends up here; a plain >= would let it pass.
  if (!(grow < 1e30f)) {
    m.box = {-INFINITY, -INFINITY, INFINITY, INFINITY};
    return;
  }
  m.box = {b.minX - grow, b.minY - grow, b.maxX + grow, b.maxY + grow};
}

}  // namespace host
