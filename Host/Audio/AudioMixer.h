#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/PeakLimiter.h"
#include "Host/Audio/SpscQueue.h"

namespace host {

/// Index of a sound source in its mixer.
using SourceId = int32_t;
/// Index of a mixer group in its mixer.
using GroupId = int32_t;
/// A source routed to no group plays at its own volume only.
inline constexpr GroupId kNoGroup = -1;

/// Sizes of a mixer, fixed for its life so the audio side never allocates.
struct AudioMixerDef {
  int maxSources = 128;  ///< sound sources alive at once
  int maxGroups = 16;    ///< mixer groups
  PeakLimiterDef limiter{};  ///< the master bus's limiter, which keeps many sounds at once from clipping
};

/// The game's mixer. The game thread drives sources and groups through the public calls below;
/// the audio thread calls Render. They meet only through a lock-free command ring (game to audio)
/// and per-source published snapshots (audio to game), so the audio callback never waits. A call
/// that changes playback is reflected at once by the game-side getters, which use the predicted
/// state until the audio side has applied the command and published its own.
class AudioMixer {
 public:
  /// A mixer with no groups and no sources.
  explicit AudioMixer(AudioMixerDef def = {});
  /// Frees the clips it kept alive; the device feeding from it must be closed first.
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// A new group named `name` at 0 dB; throws when all groups are taken.
  GroupId CreateGroup(std::string name);
  /// The group of that name, or kNoGroup.
  GroupId FindGroup(std::string_view name) const;
  /// The name a group was created with.
  const std::string& GroupName(GroupId group) const;
  /// Sets a group's "MasterVolume" in decibels (0 full, -80 silent), clamped to [-80, 20].
  void SetGroupVolumeDb(GroupId group, float decibels);
  /// A group's "MasterVolume" as last set, in decibels.
  float GroupVolumeDb(GroupId group) const;

  /// A new stopped source with no clip, volume 1, no loop and no group; throws when none is free.
  SourceId CreateSource();
  /// Silences a source and frees its slot for reuse.
  void DestroySource(SourceId source);
  /// Gives a source its clip (null for none); this stops it and rewinds it to the start.
  void SetClip(SourceId source, std::shared_ptr<const AudioClip> clip);
  /// The source's clip, or null.
  const std::shared_ptr<const AudioClip>& Clip(SourceId source) const;
  /// Plays the clip: from the start when it was playing, else from its current position.
  void Play(SourceId source);
  /// Plays `clip` once on top of whatever the source plays, at the source's volume times `volumeScale`.
  void PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  /// Stops the clip and every one-shot, and rewinds the position to 0.
  void Stop(SourceId source);
  /// True while the clip or any one-shot of the source plays.
  bool IsPlaying(SourceId source) const;
  /// Whether the clip starts over when it ends.
  void SetLoop(SourceId source, bool loop);
  /// Whether the clip starts over when it ends.
  bool Loop(SourceId source) const;
  /// The source's volume, clamped to [0, 1].
  void SetVolume(SourceId source, float volume);
  /// The source's volume.
  float Volume(SourceId source) const;
  /// Playback position of the clip in frames: exactly the frames played since it started.
  int64_t TimeSamples(SourceId source) const;
  /// Moves the playback position of the clip (clamped to the clip).
  void SetTimeSamples(SourceId source, int64_t frames);
  /// Routes the source through `group` (or kNoGroup).
  void SetGroup(SourceId source, GroupId group);
  /// The group the source plays through.
  GroupId Group(SourceId source) const;

  /// Declares that Render runs on the game thread (the null device); a full command ring is then
  /// emptied in place instead of waiting for an audio thread that does not exist.
  void SetRendersOnGameThread(bool onGameThread) { rendersOnGameThread_ = onGameThread; }

  /// Audio thread: applies pending commands, then writes `frames` interleaved stereo frames,
  /// never above the limiter's ceiling and late by its look-ahead (LatencyFrames).
  void Render(float* out, int frames);
  /// Frames by which the sound leaves the mixer after the sources have played it.
  int LatencyFrames() const { return limiter_.Latency(); }

 private:
  enum class CommandKind : uint8_t {
    Reset, SetClip, Play, PlayOneShot, Stop, SetLoop, SetVolume, SetTime, SetGroup, SetGroupGain
  };
  struct Command {
    CommandKind kind = CommandKind::Reset;
    int32_t target = 0;
    uint64_t seq = 0;
    const AudioClip* clip = nullptr;
    int64_t integer = 0;  // a position in frames, a group, or a flag
    float value = 0.0f;   // a volume or a gain
  };
  struct Playback {
    bool clipPlaying = false;
    bool oneShotPlaying = false;
    int64_t position = 0;
  };
  struct GameSource;
  struct RenderSource;
  struct RenderGroup;
  struct Snapshot;

  GameSource& Game(SourceId source);
  const GameSource& Game(SourceId source) const;
  Playback Current(SourceId source) const;
  void Send(Command command, SourceId predictedFor = -1, const Playback* prediction = nullptr);
  void Retain(const std::shared_ptr<const AudioClip>& clip);
  void ApplyCommands();
  void Apply(const Command& command);
  void Publish(SourceId source);

  AudioMixerDef def_;
  bool rendersOnGameThread_ = false;
  uint64_t nextSeq_ = 1;
  bool warnedFullRing_ = false;
  std::vector<GameSource> gameSources_;
  std::vector<std::string> groupNames_;
  std::vector<float> groupDecibels_;
  std::vector<std::shared_ptr<const AudioClip>> retained_;
  std::unordered_set<const AudioClip*> retainedSet_;

  SpscQueue<Command, 4096> commands_;
  std::vector<RenderSource> renderSources_;
  std::vector<RenderGroup> renderGroups_;
  std::unique_ptr<Snapshot[]> snapshots_;
  PeakLimiter limiter_;
};

}  // namespace host
