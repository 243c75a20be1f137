/*
 * Takes a fresh snapshot of the rail pieces and hazards around the camera's view. Look empties
 * both lists, derives the view's edges, hands each active object two levels below the level to
 * LookAt, then sorts what was gathered. The planner relies on that order to break off its scans
 * early, and an index from IndexOf holds only until the next Look.
 */
#include "Scripts/Autopilot/LineView.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Video/Camera.h"
#include "Scripts/Train/KillOnTrigger.h"

namespace {
// Pieces a little behind the view's left edge still carry the back bogie.
constexpr float kBehind = 8;

void LookAt(const host::GameObject& o, LineView& view) {
  const host::Vec3 p = o.transform().position();
  // Judged by the object's origin: with left at 10, an origin at 1.9 is dropped and one at 2 is
  // kept.
  if (p.x < view.left - kBehind) return;
  if (const Rail* r = o.GetComponent<Rail>(); r && r->enabled()) {
    if (p.x > view.right) return;
    // A way the player sets is his own to choose; only a one-pass switch shows its way, on its lamp.
    view.pieces.push_back({r, {p.x, p.y}, r->type, r->onePass, r->onePass ? r->passState : 0, r->unwantedTurn});
    return;
  }
  if (const KillOnTrigger* k = o.GetComponent<KillOnTrigger>()) {
    const auto* box = o.GetComponent<host::BoxCollider2D>();
    if (!box || !box->enabled()) return;
    const host::Vec3 s = o.transform().lossyScale();
    // A mirrored object has a negative scale: the size drops the sign, the offset keeps it.
    const host::Vec2 half{std::fabs(box->size.x * s.x) / 2, std::fabs(box->size.y * s.y) / 2};
    const host::Vec2 offset{box->offset.x * s.x, box->offset.y * s.y};
    // A hazard counts once its near edge shows: with right at 20, centre 20.5 and half width 1
    // give 19.5, so it is kept.
    if (p.x + offset.x - half.x > view.right) return;
    view.hazards.push_back({{p.x + offset.x, p.y + offset.y}, half, k->passable});
  }
}
}  // namespace

bool LineView::Look(host::Runtime& rt, const host::GameObject& level) {
  pieces.clear();
  hazards.clear();
  const host::Camera* cam = host::Camera::main(rt);
  if (!cam) return false;
  const float x = cam->transform().position().x;
  const float halfWidth = cam->orthographicSize * cam->aspect();
  left = x - halfWidth;
  right = x + halfWidth;
  for (const host::Transform* preset : level.transform().children()) {
    if (!preset->gameObject().activeInHierarchy()) continue;
    for (const host::Transform* c : preset->children())
      if (c->gameObject().activeSelf()) LookAt(c->gameObject(), *this);
  }
  std::sort(pieces.begin(), pieces.end(),
            [](const SeenPiece& a, const SeenPiece& b) { return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y < b.at.y; });
  std::sort(hazards.begin(), hazards.end(), [](const SeenHazard& a, const SeenHazard& b) { return a.at.x < b.at.x; });
  return true;
}

int LineView::IndexOf(const Rail* rail) const {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].rail == rail) return static_cast<int>(i);
  return -1;
}
