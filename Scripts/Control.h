#pragma once
// Turns the player's keys, pad and touches into the two switch requests, for the front and the
// back bogie.

#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"

class Logic;

class Control : public host::Component {
  BOGIE_COMPONENT(Control)
 public:
  /// Request of the front bogie: +1 up, -1 down, 0 none.
  static int frontState;
  /// Request of the back bogie.
  static int backState;
  /// The requests as a pair: element 0 front, element 1 back.
  static int State(int i) { return i == 0 ? frontState : backState; }

  host::Ref<host::AudioSource> trainAudio;
  host::Ref<Logic> l;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
