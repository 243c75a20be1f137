#pragma once
// Turns the player's keys, pad and touches into the two switch requests, for the front and the
// back bogie. The requests are the game's, kept by its runtime: a replay watched inside the game
// steers only its own train.

#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"

class Logic;

class Control : public host::Component {
  BOGIE_COMPONENT(Control)
 public:
  /// The two requests of one game.
  struct Requests {
    int frontState = 0;  ///< request of the front bogie: +1 up, -1 down, 0 none
    int backState = 0;   ///< request of the back bogie
    /// The requests as a pair: element 0 front, element 1 back.
    int State(int i) const { return i == 0 ? frontState : backState; }
  };
  /// The requests of the game `runtime` plays; both 0 until a Control writes them.
  static Requests& requests(host::Runtime& runtime);

  host::Ref<host::AudioSource> trainAudio;
  host::Ref<Logic> l;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
