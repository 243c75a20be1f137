#pragma once
// The driven train body: pushed forward at the train's speed, it drags both bogies through its
// two hinge joints. Shows the selected train, plays its running sound, breaks the train apart when
// the bogies are torn away from each other, and explodes.

#include <vector>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Physics/HingeJoint2D.h"
#include "Host/Physics/Rigidbody2D.h"

class Logic;
class Movement;

class TrainMaxSpeed : public host::Component {
  BOGIE_COMPONENT(TrainMaxSpeed)
 public:
  /// Bogies pulled further apart than the hinges allow by more than this tear the train.
  static constexpr float MAX_STRETCH = 0.3f;
  /// The body rolls backwards below this x velocity.
  static constexpr float BACKWARDS_SPEED = -0.1f;

  float maxSpeed = 6;  ///< scene: base speed in world units per second
  float speed = 0;     ///< target speed of the current physics step
  host::Ref<Logic> l;
  std::vector<host::Ref<host::HingeJoint2D>> joints;
  std::vector<host::Ref<host::GameObject>> trains;        ///< scene: one visual per mode
  host::Template explosion;                               ///< scene
  std::vector<host::Asset<host::AudioClip>> trainSounds;  ///< scene: running sound per mode
  host::Ref<host::AudioSource> aS;
  host::Ref<Movement> m1, m2;
  host::Ref<host::Rigidbody2D> ownRb;
  bool exploded = false;

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  /// How much further apart the two bogies are than the hinge anchors (0 without both joints).
  float Stretch() const;
  /// Breaks the train apart: hinges off, sprites to their bogies, bogies killed, sound off, explosion.
  void Disjoint();
  /// Spawns the body's explosion, once.
  void Explode();

 private:
  bool TornApart() const;
};
