/*
 * Overwrites the body's velocity on physics steps with a shrinking share of the velocity read at
 * start-up.
 */
#include "Scripts/Train/DebugDie.h"

#include <algorithm>

#include "Host/Core/Runtime.h"

void DebugDie::Start() {
  rb = gameObject().GetComponent<host::Rigidbody2D>();
  if (rb) vel = rb->velocity();
}

void DebugDie::FixedUpdate() {
  time += runtime().time().fixedDeltaTime();
  // At 0.75 s the share is 0.5; past 1.5 s the clamp holds it at 0, so the body does not reverse.
  const float left = 1 - std::clamp(time / STOP_TIME, 0.0f, 1.0f);
  if (rb) rb->SetVelocity({vel.x * left, vel.y * left});
}
