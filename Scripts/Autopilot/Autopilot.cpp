#include "Scripts/Autopilot/Autopilot.h"

#include <cmath>

#include "Host/Core/Runtime.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Physics/HingeJoint2D.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"
#include "Scripts/Train/JointLines.h"
#include "Scripts/Train/Movement.h"
#include "Scripts/Train/TrainMaxSpeed.h"

namespace {
// The keys of each bogie's requests: the arrows steer the front bogie, W and S the back one.
constexpr host::Key kUpKey[2] = {host::Key::Up, host::Key::W};
constexpr host::Key kDownKey[2] = {host::Key::Down, host::Key::S};
// A player takes a moment to look at the wreck before the next run.
constexpr float kRetryAfter = 1.5f;

// Anything not positive counts as down, so callers must rule out 0 first.
host::Key KeyOf(int bogie, int request) { return request > 0 ? kUpKey[bogie] : kDownKey[bogie]; }
}  // namespace

// Returns the autopilot already in the scene if there is one, so repeated calls do not add a
// second that would send its own keys.
Autopilot& Autopilot::Board(host::Runtime& rt) {
  if (Autopilot* a = rt.FindObjectOfType<Autopilot>()) return *a;
  return rt.CreateObject("Autopilot").AddComponent<Autopilot>();
}

void Autopilot::Start() {
  host::Runtime& rt = runtime();
  l_ = Logic::Find(rt);
  level_ = rt.FindWithTag(Tags::level);
  for (host::GameObject* p : rt.FindGameObjectsWithTag(Tags::player))
    if (Movement* m = p->GetComponent<Movement>()) bogies_[m->front ? 0 : 1] = m;
  Measure();
}

// The planner's measures come from the train as the scene built it.
void Autopilot::Measure() {
  host::GameObject* train = runtime().FindWithTag(Tags::train);
  if (train) {
    body_ = train->GetComponent<TrainMaxSpeed>();
    const auto hinges = train->GetComponents<host::HingeJoint2D>();
    if (hinges.size() >= 2) {
      const host::Vec2 a = hinges[0]->anchor, b = hinges[1]->anchor;
      def_.hingeDistance = std::hypot(a.x - b.x, a.y - b.y);
    }
    if (const auto* box = train->GetComponent<host::BoxCollider2D>()) def_.bodyHalf = {box->size.x / 2, box->size.y / 2};
  }
  if (bogies_[0])
    if (const auto* box = bogies_[0]->gameObject().GetComponent<host::BoxCollider2D>())
      def_.bogieHalf = {box->size.x / 2, box->size.y / 2};
}

void Autopilot::Update() { Drive(); }

// Keys still held would otherwise stay down with nobody left to release them.
void Autopilot::OnDestroy() { ReleaseAll(); }

void Autopilot::Drive() {
  host::Runtime& rt = runtime();
  if (!l_ || !level_ || !bogies_[0] || !bogies_[1]) return;
  if (l_->clock().state() != Logic::GameState::Playing) {
    ReleaseAll();
    if (l_->clock().state() != Logic::GameState::Lost || !keepPlaying) return;
    const float now = static_cast<float>(rt.time().time());
    if (lostSince_ < 0) lostSince_ = now;
    if (now - lostSince_ > kRetryAfter) {
      rt.QueueEvent({.type = host::InputEvent::Type::KeyDown, .key = host::Key::Space});
      rt.QueueEvent({.type = host::InputEvent::Type::KeyUp, .key = host::Key::Space});
      lostSince_ = -1;
    }
    return;
  }
  if (!view_.Look(rt, *level_)) return;
  std::array<BogieState, 2> state;
  for (size_t i = 0; i < 2; ++i) {
    const Movement& m = *bogies_[i];
    const host::Vec3 p = m.transform().position();
    state[i] = {m.dead ? nullptr : m.currentRail.get(), m.currentDirection, {p.x, p.y}, held_[i]};
  }
  if (body_) def_.speed = body_->speed;
  if (state[0].rail != plannedOn_[0] || state[1].rail != plannedOn_[1] || view_.pieces.size() != seenPieces_ ||
      view_.hazards.size() != seenHazards_)
    Replan(state);
  for (int i = 0; i < 2; ++i) Press(i, Desired(i, state[static_cast<size_t>(i)]));
}

// False when a bogie is on a rail its steps do not name, or runs along it in another direction
// than planned. A bogie without steps cannot deviate.
bool Autopilot::RanAsPlanned(const std::array<BogieState, 2>& bogies) const {
  for (size_t i = 0; i < 2; ++i) {
    bool found = false;
    for (const PlanStep& s : plan_.steps[i])
      if (s.rail == bogies[i].rail) found = s.way == bogies[i].direction;
    if (!found && !plan_.steps[i].empty()) return false;
  }
  return true;
}

void Autopilot::Replan(const std::array<BogieState, 2>& bogies) {
  const bool asPlanned = RanAsPlanned(bogies);
  const bool wasStuck = record_.stuck;
  plan_ = planner_.Run(view_, bogies, def_, record_.plans > 0 ? &plan_ : nullptr);
  ++record_.plans;
  plannedOn_ = {bogies[0].rail, bogies[1].rail};
  seenPieces_ = view_.pieces.size();
  seenHazards_ = view_.hazards.size();
  record_.stuck = !plan_.survives;
  if (record_.stuck && !wasStuck) {
    record_.stuckOnPlan = asPlanned;
    record_.stuckTime = l_ ? l_->clock().time() : 0;
    record_.stuckAt = {plan_.reach, bogies[0].at.y};
  }
}

// The request a bogie should hold now: the one its next switch needs, unless changing to it would
// turn the bogie off the switch it is still on (a late switch), or the late switch the plan counts on.
int Autopilot::Desired(int bogie, const BogieState& s) const {
  const std::vector<PlanStep>& steps = plan_.steps[static_cast<size_t>(bogie)];
  size_t k = 0;
  while (k < steps.size() && steps[k].rail != s.rail) ++k;
  // Off the plan, the bogie keeps the keys it has until a new plan says otherwise.
  if (k == steps.size()) return held_[static_cast<size_t>(bogie)];
  const PlanStep& cur = steps[k];
  // The bogie is on the planned rail but not yet going the planned way, so this step's own request
  // is still needed to turn it.
  if (cur.request != PlanStep::kAny && cur.way != s.direction) return cur.request;
  // Steps that accept any request are passed over, so the key for a later switch is pressed well
  // ahead. If no later step needs one, 0 releases the keys.
  int next = 0;
  for (size_t i = k + 1; i < steps.size(); ++i)
    if (steps[i].request != PlanStep::kAny) {
      next = steps[i].request;
      break;
    }
  const int held = held_[static_cast<size_t>(bogie)];
  if (next != held && s.rail && s.at.x <= cur.x + JointLines::kLateAfter &&
      Movement::OffersLateSwitch(s.rail->type, s.rail->onePass, s.rail->unwantedTurn, s.direction, next))
    return held;
  return next;
}

// Does nothing when the request is unchanged, so it can be called every frame. Going from up to
// down on the front bogie queues the release of Up before the press of Down, so the two are not
// held together.
void Autopilot::Press(int bogie, int request) {
  int& held = held_[static_cast<size_t>(bogie)];
  if (request == held) return;
  host::Runtime& rt = runtime();
  if (held != 0) rt.QueueEvent({.type = host::InputEvent::Type::KeyUp, .key = KeyOf(bogie, held)});
  if (request != 0) {
    rt.QueueEvent({.type = host::InputEvent::Type::KeyDown, .key = KeyOf(bogie, request)});
    // Notes the next frame as the one in which the press counts; Pressed is true for this key in
    // that frame only.
    arrives_[static_cast<size_t>(KeyOf(bogie, request))] = rt.time().frameCount() + 1;
  }
  held = request;
}

// An entry of 0 does not count as a press, even in frame 0.
bool Autopilot::Pressed(host::Key key) const {
  const size_t k = static_cast<size_t>(key);
  return k < arrives_.size() && arrives_[k] == runtime().time().frameCount() && arrives_[k] > 0;
}

void Autopilot::ReleaseAll() {
  for (int i = 0; i < 2; ++i) Press(i, 0);
}
