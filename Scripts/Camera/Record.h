#pragma once
// The heads-up text of a run: the run clock, pause and resume, quitting from the pause, and the
// retry prompt after a crash.

#include "Host/Animation/Animator.h"
#include "Host/Audio/AudioMixerGroup.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Interface/Text.h"

class Logic;

class Record : public host::Component {
  BOGIE_COMPONENT(Record)
 public:
  host::Asset<host::AudioMixerGroup> music, sounds;
  host::Ref<Logic> l;
  host::Ref<host::Text> text;
  host::Ref<host::Animator> anim;
  float musicVolume = 0, soundVolume = 0;
  bool paused = false;
  bool gameEnded = false;

  void Fields(host::FieldVisitor& f) override {
    f("music", music);
    f("sounds", sounds);
  }
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

  /// Pauses or resumes the run; only while playing.
  void TooglePause();
  /// Resumes, ends the run as a crash would, and goes back to the menu.
  void Quit();
};
