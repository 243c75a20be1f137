#pragma once
// The crashing train of the credits: a zone tagged "Control" sets its bogie sprites against each
// other and brakes it to a screeching stop over 5.5 seconds; a zone tagged "Finish" wrecks it and
// lets the good train on.

#include <vector>

#include "Host/Animation/Animator.h"
#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class GoodTrain;
class Logic;
class Movement;
class TrainMaxSpeed;

class TrainCrash : public host::Component {
  BOGIE_COMPONENT(TrainCrash)
 public:
  /// Seconds the slow-down takes from full speed to a stop.
  static constexpr float crashTime = 5.5f;

  std::vector<host::Ref<host::Animator>> boogies;  ///< scene: bogie sprites ("state"), front and back of each look
  std::vector<host::Ref<Movement>> movements;      ///< scene: the two bogies
  host::Ref<TrainMaxSpeed> trainMaxSpeed;          ///< scene: the body
  host::Asset<host::AudioClip> noiseClip;          ///< scene: the screech
  host::Ref<GoodTrain> goodTrain;                  ///< scene: inactive until the crash
  std::vector<host::Ref<Movement>> goodMovements;  ///< scene: its bogies, inactive until the crash
  host::Ref<Logic> l;
  float originalSpeed = 0;
  float time = 0;
  bool broken = false;
  bool dead = false;

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(const host::ContactInfo& c) override;

  /// Starts the slow-down, once.
  void Break();
  /// Wrecks the train and lets the good train on, once.
  void Die();

 private:
  void SetBogieStates(int first, int second);
};
