#include "Scripts/Menus/MoveToPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Host/Core/Runtime.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Menus/MenuRails.h"

void MoveToPoint::Fields(host::FieldVisitor& f) {
  f("idlePoint", idlePoint);
  f("workingPoint", workingPoint);
  f("trainPoint", trainPoint);
  f("trains", trains);
  f("trainAnims", trainAnims);
}

void MoveToPoint::Start() {
  anim = gameObject().GetComponent<host::Animator>();
  state = PlayerMenuState::idle;
  MoveTo(idlePoint);
}

void MoveToPoint::SetState(PlayerMenuState newState) {
  if (state == PlayerMenuState::train) return;
  state = newState;
  if (state == PlayerMenuState::train) MoveTo(trainPoint);
  else if (state == PlayerMenuState::idle) MoveTo(idlePoint);
  else MoveTo(workingPoint);
}

void MoveToPoint::MoveTo(const host::Ref<host::GameObject>& where) {
  if (!where) return;
  to = where;
  moving = true;
  from = transform().position();
  factor = 0;
  const host::Vec3 way = where->transform().position() - from;
  // Faces along the walk: the angle from the x axis, below it when the target is lower.
  const float a = std::atan2(std::fabs(way.y), way.x) * 180 / std::numbers::pi_v<float>;
  transform().SetRotation(way.y < 0 ? -a : a);
  const float distance = std::hypot(way.x, way.y, way.z);
  // A figure already standing there arrives in its first frame, without a step of the walk: its
  // animator would show one frame of it as the menu opens.
  speedFactor = distance > 0 ? movingSpeed / distance : std::numeric_limits<float>::infinity();
  if (anim && distance > 0) anim->SetBool("walk", true);
}

void MoveToPoint::Update() {
  if (!moving) return;
  if (!to) {
    moving = false;
    if (anim) anim->SetBool("walk", false);
    return;
  }
  factor += static_cast<float>(runtime().time().deltaTime()) * speedFactor;
  const host::Transform& target = to->transform();
  if (factor > 1) {
    factor = 1;
    moving = false;
    if (anim) anim->SetBool("walk", false);
    transform().SetRotation(target.rotation());
    if (state == PlayerMenuState::train) {
      if (auto* r = gameObject().GetComponent<host::SpriteRenderer>()) r->SetEnabled(false);
      const int t = trains ? trains->train : 0;
      if (t >= 0 && static_cast<size_t>(t) < trainAnims.size() && trainAnims[static_cast<size_t>(t)])
        trainAnims[static_cast<size_t>(t)]->SetBool("empty", false);
    }
  }
  transform().SetPosition(from + (target.position() - from) * std::clamp(factor, 0.0f, 1.0f));
}
