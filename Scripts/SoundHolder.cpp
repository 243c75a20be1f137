#include "Scripts/SoundHolder.h"

#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"

void SoundHolder::Fields(host::FieldVisitor& f) {
  f("music100", music100);
  f("music100Lose", music100Lose);
  f("music120", music120);
  f("music120Lose", music120Lose);
  f("music140", music140);
  f("music140Lose", music140Lose);
  f("music160", music160);
}

void SoundHolder::Start() {
  l = Logic::Find(runtime());
  if (!l) return;
  host::Ref<SoundHolder> self(this);
  runEndKey_ = l->runEnded().Subscribe(
      [self](const RunEnded&) {
        if (self) self->Lose();
      },
      RunEndListener::Sound);
  host::AudioSource* source = gameObject().GetComponent<host::AudioSource>();
  l->cameraAudio = source;
  if (!source) return;
  switch (l->GetMode()) {
    case 2: source->SetClip(l->progress().GameWon() && l->clock().world() == 3 ? music160 : music140); break;
    case 1: source->SetClip(music120); break;
    default: source->SetClip(music100); break;
  }
  source->Play();
}

void SoundHolder::OnDestroy() {
  if (l) l->runEnded().Unsubscribe(runEndKey_);
}

void SoundHolder::Lose() {
  if (!l || !l->cameraAudio) return;
  host::AudioSource& source = *l->cameraAudio;
  source.Stop();
  const int mode = static_cast<int>(l->clock().mode());
  const host::Asset<host::AudioClip>* lose = mode == 0 ? &music100Lose : mode == 1 ? &music120Lose
                                           : mode == 2 ? &music140Lose : nullptr;
  if (lose && *lose) source.PlayOneShot(*lose);
}
