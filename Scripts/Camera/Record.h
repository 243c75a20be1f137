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
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  /// What the run's controls ask for, by key, click, tap or pad.
  enum class Action { Pause = 0, Resume = 1, Quit = 2, Retry = 3 };

  /// Pauses or resumes the run; only while playing.
  void TooglePause();
  /// Does what a control asks: pauses a running run, resumes a paused one, quits it to the menu,
  /// or retries after a crash as a tap does; an ask that does not suit the moment (a resume or a
  /// quit while running, a retry before the crash) is ignored.
  void Act(Action action);
  /// Resumes, ends the run as a crash would, and goes back to the menu.
  void Quit();

 private:
  bool crashed_ = false;  ///< the run's end was heard; the next frame shows it
  int runEndKey_ = -1;
};

template <>
struct host::EnumValues<Record::Action> {
  using E = Record::Action;
  static constexpr std::pair<const char*, E> all[] = {{"Pause", E::Pause}, {"Resume", E::Resume}, {"Quit", E::Quit}, {"Retry", E::Retry}};
};
