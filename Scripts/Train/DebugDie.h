#pragma once
// A test aid: brings its body to rest, slowing it linearly from its starting velocity within 1.5 s.

#include "Host/Core/Component.h"
#include "Host/Physics/Rigidbody2D.h"

class DebugDie : public host::Component {
  BOGIE_COMPONENT(DebugDie)
 public:
  static constexpr float STOP_TIME = 1.5f;

  host::Ref<host::Rigidbody2D> rb;
  host::Vec2 vel{};  ///< the velocity at start-up
  float time = 0;    ///< seconds of physics steps since start-up

  void Start() override;
  void FixedUpdate() override;
};
