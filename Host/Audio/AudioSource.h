#pragma once

#include <cstdint>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/AudioMixer.h"
#include "Host/Audio/AudioMixerGroup.h"
#include "Host/Core/Assets.h"
#include "Host/Core/Component.h"

namespace host {

class AudioSystem;

/// A sound source on a scene object: one clip that plays, loops and stops, one-shots on top of
/// it, a volume, a playback position exact to the frame, and the mixer group it plays through.
/// Without an audio system in the runtime it stays silent and reports not playing.
class AudioSource final : public Component {
  BOGIE_COMPONENT(AudioSource)

 public:
  /// clip, output (mixer group), loop, volume, playOnAwake.
  void Fields(FieldVisitor& f) override;
  /// Starts the clip when playOnAwake is set.
  void OnEnable() override;
  /// Stops the source, as a source on an inactive object is silent.
  void OnDisable() override;
  /// Frees the source in the mixer.
  void OnDestroy() override;

  /// The clip that Play plays.
  const Asset<AudioClip>& clip() const { return clip_; }
  /// Gives the source its clip, stopping it and rewinding to the start.
  void SetClip(const Asset<AudioClip>& clip);
  /// Plays the clip (from the start when it was already playing).
  void Play();
  /// Plays `clip` once on top of the source's clip, at volume × `volumeScale`.
  void PlayOneShot(const Asset<AudioClip>& clip, float volumeScale = 1.0f);
  /// How many one-shots were started on this source.
  int oneShotsStarted() const { return oneShots_; }
  /// Stops the clip and every one-shot; the position returns to 0.
  void Stop();
  /// True while the clip or a one-shot plays.
  bool isPlaying() const;
  /// Whether the clip starts over at its end.
  bool loop() const { return loop_; }
  /// Sets whether the clip starts over at its end.
  void SetLoop(bool loop);
  /// Volume, 0 to 1.
  float volume() const { return volume_; }
  /// Sets the volume (clamped to 0 to 1).
  void SetVolume(float volume);
  /// Playback position in seconds.
  float time() const;
  /// Moves the playback position, in seconds.
  void SetTime(float seconds);
  /// Playback position in frames of 48 kHz.
  int64_t timeSamples() const;
  /// Moves the playback position, in frames.
  void SetTimeSamples(int64_t frames);
  /// The mixer group the source plays through (empty: straight to the output).
  const Asset<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
  /// Routes the source through a mixer group.
  void SetOutputAudioMixerGroup(const Asset<AudioMixerGroup>& group);

 private:
  int oneShots_ = 0;
  // The mixer's source, made on first use; null when the runtime has no audio.
  AudioMixer* Source();
  AudioMixer* SourceIfMade() const;
  // The clip, its synthesis started, as the mixer takes it.
  std::shared_ptr<const AudioClip> Prepared(const Asset<AudioClip>& clip) const;

  Asset<AudioClip> clip_;
  Asset<AudioMixerGroup> output_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool playOnAwake_ = false;
  AudioSystem* audio_ = nullptr;
  SourceId source_ = -1;
  bool looked_ = false;
};

}  // namespace host
