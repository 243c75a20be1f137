/*
 * Runs a controller's state machine on one object. Each update binds to the current controller,
 * takes at most one transition whose conditions hold, moves the object along its glide and then
 * picks the sprite for the time spent in the state. Setters only store parameter values, which the
 * next advance reads, while entering a state applies its colour, child visibility and position at
 * once. The controller itself is only read; the values, state and clock belong to this component.
 */
#include "Host/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Host/Core/Fields.h"
#include "Host/Core/GameObject.h"
#include "Host/Core/Runtime.h"
#include "Host/Interface/Image.h"
#include "Host/Video/SpriteRenderer.h"

namespace host {

using Type = AnimatorController::ParameterType;

void Animator::Fields(FieldVisitor& f) {
  f("controller", controller);
  f("speed", speed);
}

void Animator::Awake() { Bind(); }

bool Animator::Bind() {
  // Comparing pointers makes this cheap enough to call from each setter and advance. A changed
  // controller drops the old values and state, since both are indices that mean nothing in another
  // controller.
  if (controller.ptr == bound_) return bound_ != nullptr;
  bound_ = controller.ptr;
  values_.clear();
  state_ = -1;
  if (!bound_) return false;
  for (const auto& p : bound_->parameters()) values_.push_back(p.defaultValue);
  Enter(bound_->startState());
  return true;
}

void Animator::Update() { Advance(runtime().time().deltaTime() * speed); }

void Animator::SetValue(const std::string& name, Type type, int value) {
  if (!Bind()) return;
  const int i = controller->ParameterIndex(name);
  if (i < 0) return;
  const Type own = controller->parameters()[static_cast<size_t>(i)].type;
  // A press look set on like a flag must return by itself: on a trigger, true raises it.
  if (own == Type::Trigger && type == Type::Bool) type = Type::Trigger;
  if (own != type) return;
  values_[static_cast<size_t>(i)] = value;
}

void Animator::SetBool(const std::string& name, bool value) { SetValue(name, Type::Bool, value ? 1 : 0); }
void Animator::SetInteger(const std::string& name, int value) { SetValue(name, Type::Int, value); }
void Animator::SetTrigger(const std::string& name) { SetValue(name, Type::Trigger, 1); }
void Animator::ResetTrigger(const std::string& name) { SetValue(name, Type::Trigger, 0); }

bool Animator::GetBool(const std::string& name) const {
  // A const getter cannot bind, so until the new controller is bound it answers as if the
  // parameter were missing, rather than index values that belong to the old one.
  const int i = bound_ && bound_ == controller.ptr ? controller->ParameterIndex(name) : -1;
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

int Animator::GetInteger(const std::string& name) const {
  const int i = bound_ && bound_ == controller.ptr ? controller->ParameterIndex(name) : -1;
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}

void Animator::Play(const std::string& state) {
  const int i = Bind() ? controller->StateIndex(state) : -1;
  if (i >= 0) Enter(i);
}

std::string Animator::currentState() const {
  return bound_ && bound_ == controller.ptr && state_ >= 0 ? controller->states()[static_cast<size_t>(state_)].name : std::string();
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
  using Test = AnimatorController::Test;
  if (t.from >= 0 && t.from != state_) return false;
  // Without this, a transition from any state whose condition stays true would re-enter its own
  // target each frame and hold it at its first frame.
  if (t.from < 0 && t.to == state_) return false;
  if (t.afterEnd) {
    const auto& s = controller->states()[static_cast<size_t>(state_)];
    // Six frames at 12 per second end at 0.5 seconds: 0.5 * 12 = 6, no longer less than 6. A
    // looping state has no end, so such a transition never fires from it.
    if (s.loop || time_ * s.frameRate < static_cast<float>(s.frames.size())) return false;
  }
  for (const auto& c : t.conditions) {
    const int v = values_[static_cast<size_t>(c.parameter)];
    bool ok = false;
    switch (c.test) {
      case Test::IsTrue: case Test::Triggered: ok = v != 0; break;
      case Test::IsFalse: ok = v == 0; break;
      case Test::Equals: ok = v == c.value; break;
      case Test::NotEquals: ok = v != c.value; break;
      case Test::Greater: ok = v > c.value; break;
      case Test::Less: ok = v < c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Advance(float seconds) {
  if (!Bind() || state_ < 0) return;
  // One transition per frame at most, as a state must show at least once before it is left.
  for (const auto& t : controller->transitions()) {
    if (!Holds(t)) continue;
    // Only the transition taken uses up its triggers; one that fails on another condition leaves
    // them raised for later frames.
    for (const auto& c : t.conditions)
      if (c.test == AnimatorController::Test::Triggered) values_[static_cast<size_t>(c.parameter)] = 0;
    Enter(t.to);
    break;
  }
  Glide(seconds);
  time_ += seconds;
  Show();
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  // No real frame has index -1, so Show sets the sprite even when the new state begins at the same
  // index as the old one.
  frame_ = -1;
  const auto& s = controller->states()[static_cast<size_t>(state)];
  if (s.color) {
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->color = *s.color;
    if (auto* g = gameObject().GetComponent<Graphic>()) g->color = *s.color;
  }
  for (const auto& [path, on] : s.active)
    if (Transform* child = transform().Find(path)) child->gameObject().SetActive(on);
  // Ends a glide still under way: a state without a position leaves the object wherever it had got
  // to.
  glideTime_ = 0;
  if (s.position) {
    glideFrom_ = transform().localPosition();
    glideTo_ = {s.position->x, s.position->y, glideFrom_.z};
    glideTime_ = s.glide;
    glided_ = 0;
    if (s.glide <= 0) transform().SetLocalPosition(glideTo_);
  }
  Show();
}

void Animator::Glide(float seconds) {
  if (glideTime_ <= 0) return;
  glided_ = std::min(glided_ + seconds, glideTime_);
  const float k = glided_ / glideTime_;
  // A quarter of the way through the time, 0.0625 * 2.5 gives about 0.16 of the distance; halfway
  // gives exactly 0.5.
  const float e = k * k * (3 - 2 * k);  // eased at both ends
  transform().SetLocalPosition(glideFrom_ + (glideTo_ - glideFrom_) * e);
  if (glided_ >= glideTime_) glideTime_ = 0;
}

void Animator::Show() {
  const auto& s = controller->states()[static_cast<size_t>(state_)];
  // A state without frames leaves the last sprite in place, so it can change just colour, children
  // or position.
  if (s.frames.empty()) return;
  const int count = static_cast<int>(s.frames.size());
  // With 4 frames at 12 per second, 0.5 seconds gives 6: a looping state shows frame 2, another
  // stays on frame 3.
  int f = static_cast<int>(std::floor(time_ * s.frameRate));
  f = s.loop ? f % count : std::min(f, count - 1);
  if (f == frame_) return;
  frame_ = f;
  const Sprite* sprite = s.frames[static_cast<size_t>(f)];
  const Asset<Sprite> shown{sprite ? sprite->name : std::string(), sprite};
  if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->sprite = shown;
  if (auto* i = gameObject().GetComponent<Image>()) i->sprite = shown;
}

}  // namespace host
