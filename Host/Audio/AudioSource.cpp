/*
 * Keeps a component's clip, loop, volume and group in its own fields and mirrors them into a mixer
 * source that is created lazily. Source creates that source on first need and pushes the stored
 * fields into it; SourceIfMade only looks. Setters therefore store first, then forward, so a value
 * set before the source exists is not lost.
 */
#include "Host/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Host/Audio/AudioSystem.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"

namespace host {

void AudioSource::Fields(FieldVisitor& f) {
  f("clip", clip_);
  f("output", output_);
  f("loop", loop_);
  f("volume", volume_);
  f("playOnAwake", playOnAwake_);
}

AudioMixer* AudioSource::Source() {
  // One lookup per component: without an audio system later calls don't search again, and after
  // OnDestroy no new source is made.
  if (source_ < 0 && !looked_) {
    looked_ = true;
    audio_ = runtime().GetSubsystem<AudioSystem>();
    if (audio_) {
      AudioMixer& mixer = audio_->mixer();
      source_ = mixer.CreateSource();
      mixer.SetClip(source_, Prepared(clip_));
      mixer.SetLoop(source_, loop_);
      mixer.SetVolume(source_, volume_);
      mixer.SetGroup(source_, output_ ? output_->id() : kNoGroup);
    }
  }
  return SourceIfMade();
}

AudioMixer* AudioSource::SourceIfMade() const { return source_ >= 0 ? &audio_->mixer() : nullptr; }

std::shared_ptr<const AudioClip> AudioSource::Prepared(const Asset<AudioClip>& clip) const {
  if (!clip) {
    return nullptr;
  }
  // Needs audio_ set, so callers go through Source first.
  audio_->library().Request(*clip);
  return clip->shared_from_this();
}

void AudioSource::OnEnable() {
  if (playOnAwake_) {
    Play();
  }
}

void AudioSource::OnDisable() {
  if (AudioMixer* mixer = SourceIfMade()) {
    mixer->Stop(source_);
  }
}

void AudioSource::OnDestroy() {
  if (AudioMixer* mixer = SourceIfMade()) {
    mixer->DestroySource(source_);
    // Makes SourceIfMade return null, so later calls don't touch the freed source.
    source_ = -1;
  }
}

void AudioSource::SetClip(const Asset<AudioClip>& clip) {
  clip_ = clip;
  if (AudioMixer* mixer = Source()) {
    mixer->SetClip(source_, Prepared(clip_));
  }
}

void AudioSource::Play() {
  if (AudioMixer* mixer = Source()) {
    mixer->Play(source_);
  }
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& clip, float volumeScale) {
  // Counted even when there is no audio system to play it.
  ++oneShots_;
  if (AudioMixer* mixer = Source()) {
    mixer->PlayOneShot(source_, Prepared(clip), volumeScale);
  }
}

void AudioSource::Stop() {
  if (AudioMixer* mixer = SourceIfMade()) {
    mixer->Stop(source_);
  }
}

bool AudioSource::isPlaying() const {
  const AudioMixer* mixer = SourceIfMade();
  return mixer && mixer->IsPlaying(source_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // Without a source the field is enough, as Source applies it on creation.
  if (AudioMixer* mixer = SourceIfMade()) {
    mixer->SetLoop(source_, loop_);
  }
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioMixer* mixer = SourceIfMade()) {
    mixer->SetVolume(source_, volume_);
  }
}

float AudioSource::time() const {
  return static_cast<float>(static_cast<double>(timeSamples()) / kAudioSampleRate);
}

void AudioSource::SetTime(float seconds) {
  // Rounds to the nearest frame: at 48000 frames a second, 0.5 s becomes frame 24000.
  SetTimeSamples(static_cast<int64_t>(std::llround(static_cast<double>(seconds) * kAudioSampleRate)));
}

int64_t AudioSource::timeSamples() const {
  const AudioMixer* mixer = SourceIfMade();
  return mixer ? mixer->TimeSamples(source_) : 0;
}

void AudioSource::SetTimeSamples(int64_t frames) {
  if (AudioMixer* mixer = Source()) {
    mixer->SetTimeSamples(source_, frames);
  }
}

void AudioSource::SetOutputAudioMixerGroup(const Asset<AudioMixerGroup>& group) {
  output_ = group;
  if (AudioMixer* mixer = SourceIfMade()) {
    mixer->SetGroup(source_, output_ ? output_->id() : kNoGroup);
  }
}

}  // namespace host
