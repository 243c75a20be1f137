#include "Scripts/Autopilot/Planner.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Train/JointLines.h"
#include "Scripts/Train/Movement.h"
#include "Scripts/World/Level/PresetDefinition.h"
#include "Scripts/World/Level/PresetValidator.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr size_t kMaxPaths = 24;   // ways explored per bogie; a view holds a handful of switches
constexpr int kMaxPairs = 96;      // pairs of ways checked together
constexpr float kSample = 0.35f;   // world units between the checks of the train as a whole
constexpr float kBogieSample = 0.05f;  // and of a bogie near a hazard
constexpr float kNoHit = 1e30f;     // a way that meets no hazard
constexpr float kTornMargin = 0.2f;  // how near the bogies may come to the hinges' distance across the line
constexpr float kSkin = 0.02f;     // the physics counts a contact within the two shapes' skins (0.01 each)

// The branch line of a piece (the down line mirrors the up one, JointLines.h checks it).
const JointLine& kBranch = JointLines::kUp;
const float kTan = std::tan(kBranch.angle * kPi / 180);
// Where a branch leaves the piece's rail and where it meets the neighbouring one, from the piece's x.
const float kLeave = kBranch.anchorOffset.x - kBranch.anchorOffset.y / kTan;
const float kMeet = kBranch.anchorOffset.x + (kRowHeight - kBranch.anchorOffset.y) / kTan;
// Where each line's joint limit stops the bogie, from the piece's x.
const float kBranchEnd = kBranch.anchorOffset.x + kBranch.upper * std::cos(kBranch.angle * kPi / 180);
const float kStraightEnd = JointLines::kStraight.upper;
// A bogie picks a piece up this far before reaching it, and takes it there on a straight run.
const float kPickUp = BogieReach{}.halfWidths;

float LineY(const SeenPiece& p, int way, float x) {
  if (way == 0) return p.at.y;
  return p.at.y + static_cast<float>(way) * (kBranch.anchorOffset.y + (x - p.at.x - kBranch.anchorOffset.x) * kTan);
}

bool ChoiceOf(const SeenPiece& p, int ps) {
  const int a = Movement::ChooseDirection(p.type, p.onePass, ps, -1);
  return a != Movement::ChooseDirection(p.type, p.onePass, ps, 0) ||
         a != Movement::ChooseDirection(p.type, p.onePass, ps, 1);
}

float YAt(const std::vector<host::Vec2>& v, float x) {
  if (x <= v.front().x) return v.front().y;
  for (size_t i = 1; i < v.size(); ++i)
    if (x <= v[i].x) {
      const float span = v[i].x - v[i - 1].x;
      const float t = span > 1e-6f ? (x - v[i - 1].x) / span : 1;
      return v[i - 1].y + (v[i].y - v[i - 1].y) * t;
    }
  return v.back().y;
}

// The body (a box along the train) and a hazard's box overlap: no axis of either separates them.
bool Overlap(host::Vec2 c, host::Vec2 u, host::Vec2 half, const SeenHazard& h) {
  const host::Vec2 n{-u.y, u.x};
  const host::Vec2 d{c.x - h.at.x, c.y - h.at.y};
  if (std::fabs(d.x) > h.half.x + half.x * std::fabs(u.x) + half.y * std::fabs(n.x)) return false;
  if (std::fabs(d.y) > h.half.y + half.x * std::fabs(u.y) + half.y * std::fabs(n.y)) return false;
  if (std::fabs(d.x * u.x + d.y * u.y) > half.x + h.half.x * std::fabs(u.x) + h.half.y * std::fabs(u.y)) return false;
  if (std::fabs(d.x * n.x + d.y * n.y) > half.y + h.half.x * std::fabs(n.x) + h.half.y * std::fabs(n.y)) return false;
  return true;
}

const PlanStep* StepAt(const std::vector<PlanStep>* steps, const Rail* rail) {
  if (!steps) return nullptr;
  for (const PlanStep& s : *steps)
    if (s.rail == rail) return &s;
  return nullptr;
}
}  // namespace

int Planner::Successor(int piece, int way) const {
  const SeenPiece& p = view_->pieces[static_cast<size_t>(piece)];
  const float y = p.at.y + static_cast<float>(way) * kRowHeight;
  const float from = p.at.x + (way == 0 ? 0.01f : 1.0f);
  const float to = p.at.x + (way == 0 ? kStraightEnd : kBranchEnd) + kPickUp;
  for (size_t j = 0; j < view_->pieces.size(); ++j) {
    const SeenPiece& q = view_->pieces[j];
    if (q.at.x > to) break;
    if (q.at.x > from && std::fabs(q.at.y - y) < 0.5f) return static_cast<int>(j);
  }
  return -1;
}

float Planner::Hits(host::Vec2 a, host::Vec2 b) const {
  const float span = b.x - a.x;
  float first = kNoHit;
  if (span <= 1e-6f) return first;
  // Judged unturned: the collider turns with the bogie only after the frame, and contacts count
  // the shapes' skins, so the planner keeps a margin beyond the trigger's own size.
  const host::Vec2 half{def_.bogieHalf.x + kSkin, def_.bogieHalf.y + kSkin};
  const float reach = half.x;
  for (const SeenHazard& h : view_->hazards) {
    if (h.at.x - h.half.x - reach > std::min(b.x, first)) break;
    const float lo = std::max(a.x, h.at.x - h.half.x - reach), hi = std::min(b.x, h.at.x + h.half.x + reach);
    // The bogie turned along its line, checked every few hundredths of its way past the hazard.
    for (float x = lo; x <= hi + 1e-4f; x += kBogieSample) {
      const host::Vec2 c{x, a.y + (b.y - a.y) * (x - a.x) / span};
      if (Overlap(c, {1, 0}, half, h)) {
        first = std::min(first, x);
        break;
      }
    }
  }
  return first;
}

void Planner::Finish(int bogie, bool complete, float end) {
  std::vector<Path>& out = found_[bogie];
  size_t& n = foundCount_[bogie];
  if (n == out.size()) out.emplace_back();
  Path& p = out[n++];
  p.steps = current_.steps;
  p.verts = current_.verts;
  p.end = end;
  p.complete = complete;
}

int Planner::OrderedRequests(const Walk& w, const Rail* rail, int held, int out[3]) const {
  int n = 0;
  const auto add = [&](int s) {
    if (s == PlanStep::kAny) return;
    for (int i = 0; i < n; ++i)
      if (out[i] == s) return;
    out[n++] = s;
  };
  if (const PlanStep* p = StepAt(w.prefer, rail)) add(p->request);
  if (const PlanStep* p = StepAt(w.previous, rail)) add(p->request);
  for (int s : {held, 0, 1, -1}) add(s);
  return n;
}

void Planner::Take(const Walk& w, int piece, int request, int way, int fromWay, bool late, int held, float changeAt) {
  const SeenPiece& p = view_->pieces[static_cast<size_t>(piece)];
  const size_t verts = current_.verts.size(), steps = current_.steps.size();
  const float stepX = def_.speed / 60;
  current_.steps.push_back({p.rail, p.at.x, request, way});
  bool hit = false;
  float hitX = 0;
  const auto to = [&](host::Vec2 v) {
    const host::Vec2 a = current_.verts.back();
    if (v.x <= a.x + 1e-4f) return;
    if (const float at = hit ? kNoHit : Hits(a, v); at < kNoHit) {
      hit = true;
      hitX = at;
    }
    current_.verts.push_back(v);
  };
  const float vx = current_.verts.back().x;
  if (late) {
    // Runs on the way it took until the changed request arrives, then the joint snaps it onto the new line.
    const float at = std::max({vx, changeAt, p.at.x - kPickUp});
    if (fromWay == 0) to({at, p.at.y});
    else to({at, LineY(p, fromWay, at)});
    to({at + 2 * stepX, LineY(p, way, at + 2 * stepX)});
  }
  if (way == 0) {
    to({p.at.x, p.at.y});
  } else {
    const float start = std::max(current_.verts.back().x, p.at.x + kLeave);
    to({start, LineY(p, way, start)});
    to({p.at.x + kMeet, p.at.y + static_cast<float>(way) * kRowHeight});
  }
  const float reachEnd = p.at.x + (way == 0 ? kStraightEnd : kBranchEnd);
  if (hit) {
    Finish(w.bogie, false, hitX);
  } else if (current_.verts.back().x >= view_->right) {
    Finish(w.bogie, true, view_->right);
  } else if (const int next = Successor(piece, way); next < 0) {
    // Nothing more in view: either the rail goes on out of sight or it ends where the joint stops the
    // bogie; as far as the view shows, the bogie runs on along its line.
    const bool unseen = reachEnd + kPickUp > view_->right;
    const float endX = std::min(reachEnd, view_->right);
    to({endX, LineY(p, way, endX)});
    if (hit) Finish(w.bogie, false, hitX);
    else Finish(w.bogie, unseen, unseen ? view_->right : reachEnd);
  } else {
    const SeenPiece& q = view_->pieces[static_cast<size_t>(next)];
    to({q.at.x + kLeave, q.at.y});
    if (hit) {
      Finish(w.bogie, false, hitX);
    } else {
      // The request may change again once the piece can no longer be switched late by the change.
      const bool lateRisk = Movement::OffersLateSwitch(p.type, p.onePass, p.unwantedTurn, way, 1) ||
                            Movement::OffersLateSwitch(p.type, p.onePass, p.unwantedTurn, way, -1);
      const float release = lateRisk ? p.at.x + JointLines::kLateAfter : p.at.x - kPickUp;
      const int saved = passState_[static_cast<size_t>(piece)];
      if (p.onePass) passState_[static_cast<size_t>(piece)] = Rail::NextPassState(p.type, saved);
      Continue(w, next, held, std::max(changeAt, release + def_.latency * def_.speed));
      passState_[static_cast<size_t>(piece)] = saved;
    }
  }
  current_.verts.resize(verts);
  current_.steps.resize(steps);
}

void Planner::Continue(const Walk& w, int piece, int held, float changeAt) {
  if (foundCount_[w.bogie] >= kMaxPaths) return;
  const SeenPiece& p = view_->pieces[static_cast<size_t>(piece)];
  const int ps = passState_[static_cast<size_t>(piece)];
  if (!ChoiceOf(p, ps)) {
    Take(w, piece, PlanStep::kAny, Movement::ChooseDirection(p.type, p.onePass, ps, held), 0, false, held, changeAt);
    return;
  }
  const float stepX = def_.speed / 60;
  const int fromWay = Movement::ChooseDirection(p.type, p.onePass, ps, held);
  int order[3];
  bool tried[3] = {false, false, false};
  const int n = OrderedRequests(w, p.rail, held, order);
  for (int i = 0; i < n && foundCount_[w.bogie] < kMaxPaths; ++i) {
    const int s = order[i];
    const int way = Movement::ChooseDirection(p.type, p.onePass, ps, s);
    if (tried[way + 1]) continue;
    const bool inTime = s == held || changeAt <= p.at.x - kPickUp;
    const bool late = !inTime && way != fromWay &&
                      Movement::OffersLateSwitch(p.type, p.onePass, p.unwantedTurn, fromWay, s) &&
                      changeAt <= p.at.x + JointLines::kLateAfter - stepX;
    if (!inTime && !late) continue;
    tried[way + 1] = true;
    Take(w, piece, s, way, fromWay, late, s, changeAt);
  }
}

void Planner::Enumerate(int bogie, const BogieState& s, const std::vector<PlanStep>* prefer,
                        const std::vector<PlanStep>* previous) {
  foundCount_[bogie] = 0;
  const int k = view_->IndexOf(s.rail);
  if (k < 0) return;
  const SeenPiece& p = view_->pieces[static_cast<size_t>(k)];
  const Walk w{bogie, prefer, previous};
  current_.steps.clear();
  current_.verts.assign(1, s.at);
  const float changeAt = s.at.x + def_.latency * def_.speed;
  const float stepX = def_.speed / 60;
  // The piece it is on: the way it runs, or a late switch while still within the piece's window.
  int order[3];
  const int n = OrderedRequests(w, p.rail, s.request, order);
  bool tried[3] = {false, false, false};
  for (int i = 0; i < n; ++i) {
    const int r = order[i];
    int way = s.direction;
    if (r != s.request && Movement::OffersLateSwitch(p.type, p.onePass, p.unwantedTurn, s.direction, r) &&
        changeAt <= p.at.x + JointLines::kLateAfter - stepX)
      way = Movement::ChooseDirection(p.type, p.onePass, passState_[static_cast<size_t>(k)], r);
    if (tried[way + 1]) continue;
    tried[way + 1] = true;
    const bool late = way != s.direction;
    Take(w, k, late || r == s.request ? r : PlanStep::kAny, way, s.direction, late, late ? r : s.request, changeAt);
  }
}

void Planner::PrepareOnePass(const std::vector<PlanStep>* frontWay) {
  passState_.resize(view_->pieces.size());
  for (size_t i = 0; i < view_->pieces.size(); ++i) passState_[i] = view_->pieces[i].passState;
  if (!frontWay) return;
  // The front bogie flips each one-pass switch it has still to pass before the back one gets there.
  for (size_t i = 1; i < frontWay->size(); ++i) {
    const int k = view_->IndexOf((*frontWay)[i].rail);
    if (k >= 0 && view_->pieces[static_cast<size_t>(k)].onePass)
      passState_[static_cast<size_t>(k)] = Rail::NextPassState(view_->pieces[static_cast<size_t>(k)].type,
                                                               passState_[static_cast<size_t>(k)]);
  }
}

bool Planner::Together(const Path& front, const Path& back, float fromX) const {
  const float length = def_.hingeDistance;
  const float until = std::min(front.end, back.end + length);
  const host::Vec2 body{def_.bodyHalf.x + kSkin, def_.bodyHalf.y + kSkin};
  for (float xf = fromX; xf <= until; xf += kSample) {
    const float yf = YAt(front.verts, xf);
    float xb = xf - length, yb = 0;
    for (int i = 0; i < 3; ++i) {
      yb = YAt(back.verts, xb);
      const float dy = yf - yb;
      // Further apart across the line than the hinges, the train is pulled in two.
      if (std::fabs(dy) >= length - kTornMargin) return false;
      xb = xf - std::sqrt(length * length - dy * dy);
    }
    const host::Vec2 c{(xf + xb) / 2, (yf + yb) / 2};
    const float len = std::hypot(xf - xb, yf - yb);
    const host::Vec2 u{(xf - xb) / len, (yf - yb) / len};
    for (const SeenHazard& h : view_->hazards) {
      if (h.at.x - h.half.x > c.x + def_.bodyHalf.x) break;
      if (!h.passable && h.at.x + h.half.x >= c.x - def_.bodyHalf.x && Overlap(c, u, body, h)) return false;
    }
  }
  return true;
}

const Plan& Planner::Run(const LineView& view, const std::array<BogieState, 2>& bogies, const PlannerDef& def,
                         const Plan* previous) {
  view_ = &view;
  def_ = def;
  plan_.survives = false;
  plan_.reach = bogies[0].at.x;
  for (auto& s : plan_.steps) s.clear();
  if (!bogies[0].rail || !bogies[1].rail) return plan_;
  PrepareOnePass(nullptr);
  Enumerate(0, bogies[0], nullptr, previous ? &previous->steps[0] : nullptr);
  const size_t fronts = foundCount_[0];
  int pairs = 0;
  float bestApart = 0;
  const Path* bestFront = nullptr;
  for (size_t f = 0; f < fronts; ++f)
    if (!bestFront || found_[0][f].end > bestFront->end) bestFront = &found_[0][f];
  for (size_t f = 0; f < fronts && pairs < kMaxPairs; ++f) {
    const Path& front = found_[0][f];
    if (!front.complete) continue;
    PrepareOnePass(&front.steps);
    Enumerate(1, bogies[1], &front.steps, previous ? &previous->steps[1] : nullptr);
    for (size_t b = 0; b < foundCount_[1] && pairs < kMaxPairs; ++b, ++pairs) {
      const Path& back = found_[1][b];
      if (!back.complete || !Together(front, back, bogies[0].at.x)) continue;
      // A train parted across the rails is caught by the next barrier between them: of the pairs
      // that keep it whole, the one that brings it together again by the view's edge is preferred.
      const float apart = std::fabs(front.verts.back().y - back.verts.back().y);
      if (plan_.survives && apart > bestApart - kRowHeight / 2) continue;
      plan_.steps[0] = front.steps;
      plan_.steps[1] = back.steps;
      plan_.survives = true;
      plan_.reach = view.right;
      bestApart = apart;
      if (apart < kRowHeight / 2) return plan_;
    }
  }
  if (plan_.survives) return plan_;
  // No way keeps the train whole as far as the view shows: follow the front's longest way, the back after it.
  if (!bestFront) return plan_;
  plan_.steps[0] = bestFront->steps;
  PrepareOnePass(&bestFront->steps);
  Enumerate(1, bogies[1], &bestFront->steps, previous ? &previous->steps[1] : nullptr);
  const Path* bestBack = nullptr;
  for (size_t b = 0; b < foundCount_[1]; ++b)
    if (!bestBack || found_[1][b].end > bestBack->end) bestBack = &found_[1][b];
  if (bestBack) plan_.steps[1] = bestBack->steps;
  plan_.reach = std::min(bestFront->end, bestBack ? bestBack->end : bogies[1].at.x);
  return plan_;
}
