#pragma once
// Picks and plays the run music of the selected train on the main camera, and its lose variant.

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/AudioSource.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class Logic;

class SoundHolder : public host::Component {
  BOGIE_COMPONENT(SoundHolder)
 public:
  host::Asset<host::AudioClip> music100, music100Lose, music120, music120Lose, music140, music140Lose, music160;
  host::Ref<Logic> l;

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void OnDestroy() override;
  /// Stops the run music and plays the train's lose variant once.
  void Lose();

 private:
  int runEndKey_ = -1;
};
