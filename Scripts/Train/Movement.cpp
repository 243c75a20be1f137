#include "Scripts/Train/Movement.h"

#include <cmath>

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Host/Video/ParticleSystem.h"
#include "Scripts/Camera/Shakeable.h"
#include "Scripts/Control.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"
#include "Scripts/World/Level/Rail.h"

namespace {
using RT = Rail::RailType;

constexpr float kPi = 3.14159265358979f;

void ShakeCameraAndPads(host::Runtime& rt, host::Vec2 amount) {
  if (host::GameObject* pads = rt.FindWithTag(Tags::control)) Shakeable::ShakeBelow(*pads, amount);
  if (host::Camera* cam = host::Camera::main(rt)) Shakeable::ShakeBelow(cam->gameObject(), amount);
}
}  // namespace

void Movement::Fields(host::FieldVisitor& f) {
  f("front", front);
  f("currentRail", currentRail);
  f("slider", slider);
  f("explosion", explosion);
  f("successfulSwitchAudio", successfulSwitchAudio);
}

// A failed lookup is remembered too, so a body added after the first call is not found.
host::Rigidbody2D* Movement::OwnRb() {
  if (!rbLooked_) {
    ownRb_ = gameObject().GetComponent<host::Rigidbody2D>();
    rbLooked_ = true;
  }
  return ownRb_.get();
}

std::vector<Movement*> Movement::Bogies(const host::Runtime& rt) {
  std::vector<Movement*> out;
  for (host::GameObject* p : rt.FindGameObjectsWithTag(Tags::player))
    if (Movement* m = p->GetComponent<Movement>()) out.push_back(m);
  return out;
}

int Movement::SwitchRequest() const { return Control::requests(runtime()).State(front ? 0 : 1); }

void Movement::Start() {
  host::Runtime& rt = runtime();
  for (host::GameObject* p : rt.FindGameObjectsWithTag(Tags::player))
    if (p != &gameObject()) otherPlayer = p;
  l = Logic::Find(rt);
  trail = gameObject().GetComponent<host::TrailRenderer>();
  if (slider) slider->connectedBody = OwnRb();
  lastState = SwitchRequest();
  if (auto* sparks = gameObject().GetComponent<host::ParticleSystem>()) sparks->SetSortingLayerName("Sparklez");
}

int Movement::ChooseDirection(const Rail& r, int s) { return ChooseDirection(r.type, r.onePass, r.passState, s); }

// The order of the tests decides. A plain three with s 1 gives Up, but a one-pass three with ps -1
// gives Down even for s 1, since there the piece's own state rules. On an open piece s 0 falls
// back on ps, so ps -1 gives Down.
int Movement::ChooseDirection(RT t, bool onePass, int ps, int s) {
  if (t == RT::just_up) return Up;
  if (onePass && ps == 1) return Up;
  if (!onePass && t == RT::three) return s == 1 ? Up : (s == -1 ? Down : Straight);
  if (!onePass && t == RT::up && s == 1) return Up;
  if (t == RT::just_down) return Down;
  if (t == RT::open) {
    if (s == 1 || (s == 0 && ps == 1)) return Up;
    if ((onePass && ps == -1) || s == -1 || (s == 0 && ps == -1)) return Down;
    return Straight;
  }
  if (onePass) return ps == -1 ? Down : Straight;
  if (t == RT::down && s == -1) return Down;
  return Straight;
}

void Movement::UpdateSlider(Rail& r) {
  const int direction = ChooseDirection(r, SwitchRequest());
  const JointLine& line = JointLines::Of(direction);
  const host::Vec3 at = r.transform().position();
  if (slider) {
    slider->angle = line.angle;
    slider->anchor = {at.x + line.anchorOffset.x, at.y + line.anchorOffset.y};
    slider->useLimits = true;
    slider->limits = {line.lower, line.upper};
  }
  currentDirection = direction;
  // Only a switch the player chose sounds; forced ways and one-pass switches do not.
  const bool forced = (direction == Up && r.type == RT::just_up) || (direction == Down && r.type == RT::just_down);
  if (direction != Straight && !r.onePass && !forced && successfulSwitchAudio) successfulSwitchAudio->Play();
  if (r.onePass) {
    r.SetState(r.NextPassState());
    if (l && l->clock().state() == Logic::GameState::Playing) l->PlayChangeRailSound();
  }
}

void Movement::SetRail(Rail* r) {
  if (!r || r == currentRail.get()) return;
  UpdateSlider(*r);
  currentRail = r;
  // While nextRail is empty, the next suitable piece is accepted outright instead of competing by
  // distance.
  nextRail = nullptr;
}

void Movement::OnTriggerEnter(const host::ContactInfo& c) {
  if (!slider || !slider->connectedBody || !c.other) return;
  host::GameObject& other = *c.other;
  if (other.layer() != gameObject().layer()) return;
  const host::Vec3 own = transform().position();
  const host::Vec3 pos = other.transform().position();
  // Pieces must lie strictly ahead and less than 1 unit above or below, which leaves out rails of
  // other heights.
  if (!(pos.x > own.x) || !(std::fabs(pos.y - own.y) < 1)) return;
  Rail* candidate = other.GetComponent<Rail>();
  if (!candidate || candidate == nextRail.get()) return;
  if (!nextRail) {
    nextRail = candidate;
    return;
  }
  const auto distance = [&](const Rail& r) {
    const host::Vec3 p = r.transform().position();
    return std::hypot(p.x - own.x, p.y - own.y);
  };
  // On equal distance the newer piece wins.
  if (distance(*candidate) <= distance(*nextRail)) nextRail = candidate;
}

void Movement::FixedUpdate() {
  host::Rigidbody2D* rb = OwnRb();
  const host::Vec2 v = rb ? rb->velocity() : host::Vec2{};
  // A running average: from rest at a steady 6 it reads 0.6, then 1.14. ThrowPlayer uses it
  // because Die may already have zeroed the real velocity.
  meanVel = {0.9f * meanVel.x + 0.1f * v.x, 0.9f * meanVel.y + 0.1f * v.y};
  // In nearly level motion, with v.y under 0.1 either way, the piece is taken without comparing
  // heights.
  if (nextRail && nextRail.get() != currentRail.get()) {
    const float railY = nextRail->transform().position().y;
    const float ownY = transform().position().y;
    // A climbing bogie takes the piece once past its origin, a falling one once below it.
    if ((v.y > 0.1f && railY < ownY) || (v.y < -0.1f && railY > ownY) || std::fabs(v.y) < 0.1f)
      SetRail(nextRail.get());
  }
  // The flag outlives one physics step and is cleared in the second, so the train body sees it at
  // least once whether it steps before or after this bogie.
  if (almostMissed) {
    if (missedReceived) {
      almostMissed = false;
      missedReceived = false;
    } else {
      missedReceived = true;
    }
  }
}

// Turning back to straight is not offered. An up piece run straight accepts s 1 but refuses s -1,
// having no down branch; a three already running Down still accepts s 1.
bool Movement::OffersLateSwitch(RT type, bool onePass, bool unwantedTurn, int direction, int s) {
  if (s == 0 || onePass || unwantedTurn) return false;
  const bool branches = type == RT::three || type == RT::open;
  if (s == -1 && (direction == Down || !(branches || type == RT::down))) return false;
  if (s == 1 && (direction == Up || !(branches || type == RT::up))) return false;
  return true;
}

bool Movement::LateSwitchAllowed(int s) const {
  if (s == lastState || !currentRail) return false;
  const Rail& r = *currentRail;
  if (!OffersLateSwitch(r.type, r.onePass, r.unwantedTurn, currentDirection, s)) return false;
  const float x = transform().position().x;
  const float railX = r.transform().position().x;
  // For a piece at x 10 the window is 8.875 to 10.375, both ends excluded.
  return x > railX - JointLines::kLateBefore && x < railX + JointLines::kLateAfter;
}

void Movement::LateSwitch(int s) {
  if (!LateSwitchAllowed(s)) return;
  if (auto* sparks = gameObject().GetComponent<host::ParticleSystem>()) sparks->Play();
  ShakeCameraAndPads(runtime(), {0.1f, 0.1f});
  if (auto* own = gameObject().GetComponent<host::AudioSource>()) own->Play();
  UpdateSlider(*currentRail);
  // Swinging the line can pull the bogies apart for a moment; this keeps TornApart from treating
  // the stretch as a tear.
  almostMissed = true;
}

void Movement::Update() {
  if (host::Rigidbody2D* rb = OwnRb()) {
    const host::Vec2 v = rb->velocity();
    // Velocity (3, 3) gives 45 degrees. At 0.2 or slower the old angle stays, as the direction of
    // a tiny velocity is unsteady. This runs before the dead check, so a wreck still turns.
    if (std::hypot(v.x, v.y) > 0.2f) transform().SetRotation(std::atan2(v.y, v.x) * 180 / kPi);
  }
  if (dead) return;
  if (trail) trail->time = -1;
  const int s = SwitchRequest();
  LateSwitch(s);
  // Stored after LateSwitch, which needs the previous request. A change is therefore tried in one
  // frame only and is not retried when the window opens later.
  lastState = s;
}

void Movement::Die(bool disjoint) {
  dead = true;
  host::Runtime& rt = runtime();
  host::GameObject* body = rt.FindWithTag(Tags::train);
  host::Rigidbody2D* bodyRb = body ? body->GetComponent<host::Rigidbody2D>() : nullptr;
  for (host::Rigidbody2D* rb : {OwnRb(), bodyRb}) {
    if (!rb) continue;
    rb->SetLinearDamping(2);
    rb->SetAngularDamping(1.5f);
  }
  if (disjoint && slider) slider->connectedBody = nullptr;
  currentRail = nullptr;
  const host::Vec3 pos = transform().position();
  if (touched && OwnRb()) {
    const host::Vec2 v = OwnRb()->velocity();
    OwnRb()->SetVelocity({0, 0});
    if (bodyRb) bodyRb->AddForceAtPosition(DeathPush(v), {pos.x, pos.y});
  }
  if (trail) {
    trail->time = 5;
    trail->SetEnabled(true);
  }
  if (l && l->clock().state() != Logic::GameState::Lost) l->Lose();
  if (!exploded && touched) {
    exploded = true;
    if (explosion) rt.Instantiate(*explosion.root, pos, 0);
  }
}

// At speed 6 the push is 60 backwards. At similar heights the vertical part is random between -15
// and 15; otherwise it is 15, downwards for a front bogie with the other higher or a back bogie
// with the other lower, and upwards in the remaining cases.
host::Vec2 Movement::DeathPush(host::Vec2 v) {
  const float push = 10 * std::hypot(v.x, v.y);
  const float ownY = transform().position().y;
  const float otherY = otherPlayer ? otherPlayer->transform().position().y : ownY;
  if (std::fabs(otherY - ownY) <= 0.5f) return {-push, runtime().random().Range(-0.25f * push, 0.25f * push)};
  // The wreck swings the body away from the other bogie's side.
  const bool otherHigher = otherY > ownY;
  return {-push, 0.25f * push * (front == otherHigher ? -1.0f : 1.0f)};
}

void Movement::ThrowPlayer() {
  if (transform().childCount() == 0 || thrown) return;
  if (l && l->GetMode() > 1) return;
  host::Transform* rider = transform().GetChild(0);
  child = &rider->gameObject();
  rider->SetParent(nullptr, true);
  child->SetActive(true);
  if (front && l && l->GetMode() == 1)
    if (host::GameObject* body = runtime().FindWithTag(Tags::train)) rider->SetPosition(body->transform().position());
  if (auto* rb = child->GetComponent<host::Rigidbody2D>())
    rb->SetVelocity({meanVel.x, meanVel.y + runtime().random().Range(-1.0f, 1.0f)});
  thrown = true;
}

void Movement::Touched() { touched = true; }
