#pragma once
// One bogie of the train: holds it on the rail line with its slider joint, aims the joint along
// every rail piece it reaches (straight, 25 degrees up or down, by the piece and the player's
// request), allows a late switch just past a switch point, and carries out the bogie's death.

#include <vector>

#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Physics/Rigidbody2D.h"
#include "Host/Physics/SliderJoint2D.h"
#include "Host/Video/TrailRenderer.h"
#include "Scripts/Train/JointLines.h"
#include "Scripts/World/Level/Rail.h"

class Logic;

class Movement : public host::Component {
  BOGIE_COMPONENT(Movement)
 public:
  /// Way of a joint line: 1 up, 0 straight, -1 down.
  enum Direction { Down = -1, Straight = 0, Up = 1 };

  bool dead = false;
  host::Ref<host::GameObject> otherPlayer;
  bool touched = false;
  host::Ref<Logic> l;
  bool front = false;                       ///< scene: the front bogie
  host::Ref<Rail> currentRail;              ///< scene: the first rail; the piece the joint is aimed along
  host::Ref<Rail> nextRail;                 ///< nearest piece ahead, picked up and not yet taken
  host::Ref<host::TrailRenderer> trail;
  host::Ref<host::SliderJoint2D> slider;    ///< scene
  host::Vec2 meanVel{};
  bool thrown = false;
  host::Template explosion;                 ///< scene: spawned where a touched bogie dies
  host::Ref<host::AudioSource> successfulSwitchAudio;  ///< scene
  int lastState = 0;
  int currentDirection = 0;
  bool almostMissed = false;                ///< a late switch happened; read by the train body
  bool missedReceived = false;
  bool exploded = false;
  host::Ref<host::GameObject> child;

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(const host::ContactInfo& c) override;

  /// The bogie's own physics body (looked up once).
  host::Rigidbody2D* OwnRb();
  /// This bogie's switch request: the front or the back one.
  int SwitchRequest() const;
  /// Takes `r` as the current rail, aiming the joint along it; nothing when it already is.
  void SetRail(Rail* r);
  /// Chooses the way along `r`, lays the joint line, plays the switch sound, flips a one-pass switch.
  void UpdateSlider(Rail& r);
  /// The way a bogie with request `s` takes along `r`, by the piece's kind and state.
  static int ChooseDirection(const Rail& r, int s);
  /// The way a bogie with request `s` takes along a piece of `type`, `onePass` or not, set to `passState`.
  static int ChooseDirection(Rail::RailType type, bool onePass, int passState, int s);
  /// Whether a bogie on a piece of `type` whose line runs `direction` turns off at a late change of
  /// its request to `s`, once within the piece's late-switch window.
  static bool OffersLateSwitch(Rail::RailType type, bool onePass, bool unwantedTurn, int direction, int s);
  /// The run's bogies: those of the active objects tagged Tags::player, in the runtime's order.
  static std::vector<Movement*> Bogies(const host::Runtime& rt);
  /// Kills the bogie (the first death loses the run); `disjoint` also releases it from its rail.
  void Die(bool disjoint);
  /// The force a touched bogie dying at velocity `v` puts on the train body: backwards, and up or
  /// down away from the other bogie (random when both run at about the same height).
  host::Vec2 DeathPush(host::Vec2 v);
  /// Throws the rider figure off, once.
  void ThrowPlayer();
  /// Marks the bogie as hit by a hazard.
  void Touched();

 private:
  void LateSwitch(int s);
  bool LateSwitchAllowed(int s) const;

  host::Ref<host::Rigidbody2D> ownRb_;
  bool rbLooked_ = false;
};
