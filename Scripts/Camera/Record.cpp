#include "Scripts/Camera/Record.h"

#include "Host/Core/ReplayPlayback.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/Navigation.h"
#include "Scripts/Camera/ClockFigure.h"
#include "Scripts/Controls/ControlTexts.h"
#include "Scripts/Controls/PlayerControls.h"
#include "Scripts/Logic.h"

namespace {
constexpr float kMuted = -80.0f;

float Volume(const host::Asset<host::AudioMixerGroup>& g) {
  float v = 0;
  if (g) g->GetFloat(host::AudioMixerGroup::kMasterVolume, v);
  return v;
}

void SetVolume(const host::Asset<host::AudioMixerGroup>& g, float v) {
  if (g) g->SetFloat(host::AudioMixerGroup::kMasterVolume, v);
}
}  // namespace

void Record::Start() {
  l = Logic::Find(runtime());
  if (l) {
    host::Ref<Record> self(this);
    runEndKey_ = l->runEnded().Subscribe(
        [self](const RunEnded&) {
          if (self) self->crashed_ = true;
        },
        RunEndListener::Display);
  }
  text = gameObject().GetComponent<host::Text>();
  anim = gameObject().GetComponentInParent<host::Animator>();
  paused = true;
  musicVolume = Volume(music);
  soundVolume = Volume(sounds);
  TooglePause();
}

void Record::TooglePause() {
  if (!l || l->clock().state() != Logic::GameState::Playing) return;
  paused = !paused;
  runtime().time().SetTimeScale(paused ? 0.0f : 1.0f);
  if (anim) anim->SetBool("pause", paused);
  SetVolume(music, paused ? kMuted : musicVolume);
  SetVolume(sounds, paused ? kMuted : soundVolume);
}

void Record::Act(Action action) {
  // A demo is not the player's to pause or retry: his first press ends it.
  if (l && l->demo) return;
  if (l && action == Action::Retry) {
    if (l->clock().state() == Logic::GameState::Lost) l->Restart();
    return;
  }
  if (!l || l->clock().state() != Logic::GameState::Playing) return;
  switch (action) {
    case Action::Pause:
      if (!paused) TooglePause();
      break;
    case Action::Resume:
      if (paused) TooglePause();
      break;
    case Action::Quit:
      if (paused) Quit();
      break;
    case Action::Retry:
      break;
  }
}

void Record::Quit() {
  TooglePause();
  if (l) {
    l->recorder().SetCause("quit");
    l->Lose();
  }
  runtime().LoadScene(runtime().activeSceneIndex() - 1);
}

void Record::Update() {
  if (!l) return;
  const host::Input& in = runtime().input();
  if (l->clock().state() == Logic::GameState::Playing) {
    if (text) text->text = ClockFigure(l->clock().time()) + " sec";
    const Bindings& bindings = CurrentBindings(runtime());
    // A pad pulled out mid-run pauses it, as losing the window's focus does.
    if (in.pads().leadLost()) Act(Action::Pause);
    if (host::Navigation::Of(runtime()).Asked(host::NavAction::Back)) Act(paused ? Action::Quit : Action::Pause);
    if (bindings.Pressed(in, PlayerAction::Pause)) Act(paused ? Action::Resume : Action::Pause);
  }
  if (!gameEnded && crashed_) {
    gameEnded = true;
    // The clock last showed the frame before the crash; it now shows the time the record keeps.
    if (text) text->text = ClockFigure(l->clock().time()) + " sec";
    // A replay's onlooker cannot retry the run he watches: its clock stays as it was, with no
    // retry control to press and no prompt naming one.
    if (host::PlaysForOnlooker(runtime())) return;
    if (anim) anim->SetBool("dead", true);
    if (text && !l->demo) text->text += "\n" + RetryPrompt(CurrentBindings(runtime()), CurrentDevice(runtime()));
  }
}

void Record::OnDestroy() {
  if (l) l->runEnded().Unsubscribe(runEndKey_);
}

void Record::OnApplicationFocus(bool focused) {
  // A developer switching to the debugger should not find the run paused on return.
  if (focused || runtime().screen().inDevelopmentEnvironment) return;
  if (l && l->clock().state() == Logic::GameState::Playing && !l->demo && !paused) TooglePause();
}
