/*
 * Mixes many sources into one stereo stream while the game thread and the audio thread share no
 * locks. A public call updates the game-side record, then Send numbers a command and pushes it
 * into the ring. Render drains the ring, adds up each source's voices, publishes a snapshot per
 * source and passes the sum through the limiter. Getters for playback state go through Current,
 * which picks the snapshot once it covers the last predicted command and the prediction until
 * then. Game-side and render-side records are separate arrays indexed by the same source id.
 */
#include "Host/Audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "Host/Audio/Decibels.h"

namespace host {

namespace {

// A stopped or replaced sound fades over 5 ms instead of cutting off with a click.
constexpr int kFadeFrames = kAudioSampleRate / 200;
// Voice 0 of a source is its clip; the others hold one-shots and fading tails.
constexpr int kVoicesPerSource = 12;
// How long the game thread waits for a stalled audio thread to make room before giving up.
constexpr auto kFullRingPatience = std::chrono::milliseconds(200);

// Only Clip voices loop, only OneShot voices can be taken over by age, and Fading voices count as
// not playing in what the game side sees.
enum class VoiceRole : uint8_t { Clip, OneShot, Fading };

// One playing stretch of a clip. `fadeLeft` matters only while fading, and `started` only for
// ranking one-shots by age. The clip pointer owns nothing; Retain keeps its target alive.
struct Voice {
  const AudioClip* clip = nullptr;
  int64_t position = 0;
  float scale = 1.0f;
  int fadeLeft = 0;
  uint64_t started = 0;
  VoiceRole role = VoiceRole::Clip;
  bool active = false;
};

// Adds `frames` frames of `voice` to `out`, the gain ramping linearly from g0 to g1 over the block.
void MixVoice(Voice& voice, float* out, int frames, float g0, float g1, bool loop) {
  const int64_t total = voice.clip ? voice.clip->Frames() : 0;
  // With no frames every run below would be 0 long, and a looping voice would never leave the
  // loop.
  if (total == 0) {
    voice.active = false;
    voice.position = 0;
    return;
  }
  // The ready count first: the samples are only safe to touch once some are published.
  const int64_t ready = voice.clip->ReadyFrames();
  const int16_t* data = ready > 0 ? voice.clip->Samples() : nullptr;
  // The gain carries the stored samples' scale, so each sample costs one multiply.
  g0 *= AudioClip::kToFloat;
  g1 *= AudioClip::kToFloat;
  // The ramp stops one step short of g1, which is where the next block begins: from 0 to 1 over 4
  // frames the gains are 0, 0.25, 0.5 and 0.75.
  const float step = (g1 - g0) / static_cast<float>(frames);
  int done = 0;
  while (done < frames && voice.active) {
    // A run ends at the block's end or the clip's end, whichever is nearer. A looping 100-frame
    // clip at position 90 fills a 256-frame block with runs of 10, 100, 100 and 46, and stands at
    // 46 afterwards.
    int64_t run = std::min<int64_t>(frames - done, total - voice.position);
    if (voice.role == VoiceRole::Fading) {
      run = std::min<int64_t>(run, voice.fadeLeft);
    }
    // Frames the synthesiser has not written yet play as silence but still count as played.
    const int64_t audible = std::clamp<int64_t>(ready - voice.position, 0, run);
    // With 1000 frames ready, position 900 and a run of 256, the first 100 frames are mixed and
    // the other 156 are left silent. `data` is null only when nothing is ready, and then `audible`
    // is 0.
    const int16_t* in = audible > 0 ? data + voice.position * kAudioChannels : nullptr;
    float* to = out + static_cast<ptrdiff_t>(done) * kAudioChannels;
    if (voice.role == VoiceRole::Fading) {
      const float fadeStep = 1.0f / kFadeFrames;
      for (int64_t k = 0; k < audible; ++k) {
        // The ramp is indexed by the frame within the whole block, so a clip that wraps does not
        // restart it. The second factor falls from 1 towards 0 and carries on across blocks,
        // because `fadeLeft` is kept in the voice.
        const float gain = (g0 + step * static_cast<float>(done + k)) *
                           (static_cast<float>(voice.fadeLeft - k) * fadeStep);
        to[2 * k] += in[2 * k] * gain;
        to[2 * k + 1] += in[2 * k + 1] * gain;
      }
      voice.fadeLeft -= static_cast<int>(run);
    } else {
      for (int64_t k = 0; k < audible; ++k) {
        const float gain = g0 + step * static_cast<float>(done + k);
        to[2 * k] += in[2 * k] * gain;
        to[2 * k + 1] += in[2 * k + 1] * gain;
      }
    }
    voice.position += run;
    done += static_cast<int>(run);
    if (voice.role == VoiceRole::Fading && voice.fadeLeft <= 0) {
      voice.active = false;
    }
    // The end rewinds the position whether or not the clip loops, so a finished clip reads 0 and
    // the next Play starts from the top. A fading tail of a looping clip ends here instead of
    // wrapping.
    if (voice.position == total) {
      voice.position = 0;
      voice.active = voice.active && loop && voice.role == VoiceRole::Clip;
    }
  }
}

}  // namespace

// The game thread's view of a source. `predicted` is the state expected after the command numbered
// `pendingSeq`; volume, loop, group and clip are answered from here directly.
struct AudioMixer::GameSource {
  bool used = false;
  std::shared_ptr<const AudioClip> clip{};
  bool loop = false;
  float volume = 1.0f;
  GroupId group = kNoGroup;
  uint64_t pendingSeq = 0;
  Playback predicted{};
};

// The audio side's view of a source, changed by commands in Apply and by mixing in Render.
struct AudioMixer::RenderSource {
  std::array<Voice, kVoicesPerSource> voices;
  GroupId group = kNoGroup;
  float volume = 1.0f;
  // The volume the last block ended on; the next block ramps from it to `volume`, so a change does
  // not click.
  float appliedVolume = 1.0f;
  bool loop = false;
  uint64_t appliedSeq = 0;
  uint64_t oneShotsStarted = 0;
  // No voice sounds and nothing changed since the last block: mixing it would add nothing and
  // publish what the game side already has, so the block passes it by.
  bool idle = false;

  Voice& ClipVoice() { return voices[0]; }

  // Keeps the sound of a voice that is being cut as a short fade-out on a free voice.
  void FadeOut(const Voice& voice) {
    if (!voice.active) {
      return;
    }
    // Starts at 1 because voice 0 belongs to the clip. If all the others are busy, no tail is kept
    // and the sound ends at once.
    for (size_t i = 1; i < voices.size(); ++i) {
      if (!voices[i].active) {
        voices[i] = voice;
        voices[i].role = VoiceRole::Fading;
        voices[i].fadeLeft = kFadeFrames;
        return;
      }
    }
  }

  // A free voice for a one-shot, else the oldest one-shot, which is cut.
  Voice& OneShotVoice() {
    Voice* oldest = nullptr;
    for (size_t i = 1; i < voices.size(); ++i) {
      if (!voices[i].active) {
        return voices[i];
      }
      if (voices[i].role == VoiceRole::OneShot && (!oldest || voices[i].started < oldest->started)) {
        oldest = &voices[i];
      }
    }
    // `oldest` is null only when every extra voice is a fading tail; the last tail is then
    // overwritten.
    return oldest ? *oldest : voices.back();
  }
};

// `appliedGain` is the gain the last block ended on, `gain` the one the current block ramps to.
struct AudioMixer::RenderGroup {
  float gain = 1.0f;
  float appliedGain = 1.0f;
};

// What the audio side last told the game side about one source, under a sequence lock: the
// writer makes `version` odd while it writes, so a reader that sees the same even version before
// and after its reads has a consistent copy. The writer never waits; a reader retries.
struct AudioMixer::Snapshot {
  std::atomic<uint32_t> version{0};
  std::atomic<uint64_t> appliedSeq{0};
  std::atomic<int64_t> position{0};
  std::atomic<bool> clipPlaying{false};
  std::atomic<bool> oneShotPlaying{false};
};

// Members are initialised in declaration order, so gameSources_ already has its size when the
// render sources and snapshots copy it. Limits below 1 are raised to 1.
AudioMixer::AudioMixer(AudioMixerDef def)
    : def_(def),
      gameSources_(static_cast<size_t>(std::max(def.maxSources, 1))),
      renderSources_(gameSources_.size()),
      renderGroups_(static_cast<size_t>(std::max(def.maxGroups, 1))),
      snapshots_(std::make_unique<Snapshot[]>(gameSources_.size())),
      limiter_(def.limiter) {}

// Defined here because the nested structs are incomplete in the header, and destroying their
// containers needs the full types.
AudioMixer::~AudioMixer() = default;

GroupId AudioMixer::CreateGroup(std::string name) {
  // A group's id indexes both the names and the preallocated render groups, so the names may not
  // outgrow the latter.
  if (groupNames_.size() >= renderGroups_.size()) {
    throw std::runtime_error("audio: too many mixer groups (at most " +
                             std::to_string(renderGroups_.size()) + ")");
  }
  groupNames_.push_back(std::move(name));
  groupDecibels_.push_back(0.0f);
  const auto group = static_cast<GroupId>(groupNames_.size() - 1);
  Send({.kind = CommandKind::SetGroupGain, .target = group, .value = 1.0f});
  return group;
}

GroupId AudioMixer::FindGroup(std::string_view name) const {
  const auto it = std::find(groupNames_.begin(), groupNames_.end(), name);
  return it == groupNames_.end() ? kNoGroup : static_cast<GroupId>(it - groupNames_.begin());
}

const std::string& AudioMixer::GroupName(GroupId group) const {
  return groupNames_.at(static_cast<size_t>(group));
}

void AudioMixer::SetGroupVolumeDb(GroupId group, float decibels) {
  float& stored = groupDecibels_.at(static_cast<size_t>(group));
  // The clamped value is what gets stored, so GroupVolumeDb returns the limit, not the number
  // asked for, when a call goes beyond it.
  stored = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
  Send({.kind = CommandKind::SetGroupGain, .target = group, .value = DecibelsToGain(stored)});
}

float AudioMixer::GroupVolumeDb(GroupId group) const {
  return groupDecibels_.at(static_cast<size_t>(group));
}

SourceId AudioMixer::CreateSource() {
  const auto free = std::find_if(gameSources_.begin(), gameSources_.end(),
                                 [](const GameSource& s) { return !s.used; });
  if (free == gameSources_.end()) {
    throw std::runtime_error("audio: too many sound sources (at most " +
                             std::to_string(gameSources_.size()) + ")");
  }
  const auto source = static_cast<SourceId>(free - gameSources_.begin());
  *free = GameSource{.used = true};
  // The slot's snapshot may still describe its previous owner. Sending Reset with a stopped
  // prediction hides that until the audio side has applied it.
  const Playback stopped;
  Send({.kind = CommandKind::Reset, .target = source}, source, &stopped);
  return source;
}

void AudioMixer::DestroySource(SourceId source) {
  GameSource& game = Game(source);
  const Playback stopped;
  Send({.kind = CommandKind::Reset, .target = source}, source, &stopped);
  // Cleared only after Send, which writes the prediction into this same record.
  game = GameSource{};
}

void AudioMixer::SetClip(SourceId source, std::shared_ptr<const AudioClip> clip) {
  GameSource& game = Game(source);
  // The clip must be retained before its plain pointer enters the ring, since the audio side may
  // use it at once.
  Retain(clip);
  // Starting from the current state keeps `oneShotPlaying`, as one-shots play on through a change
  // of clip.
  Playback next = Current(source);
  next.clipPlaying = false;
  next.position = 0;
  game.clip = std::move(clip);
  Send({.kind = CommandKind::SetClip, .target = source, .clip = game.clip.get()}, source, &next);
}

const std::shared_ptr<const AudioClip>& AudioMixer::Clip(SourceId source) const {
  return Game(source).clip;
}

void AudioMixer::Play(SourceId source) {
  const GameSource& game = Game(source);
  Playback next = Current(source);
  // Mirrors the Play case in Apply, and the two must stay in step. After SetTimeSamples moves a
  // stopped clip to 1000, Play starts at 1000; a second Play while it sounds goes back to 0.
  if (next.clipPlaying) {
    next.position = 0;
  }
  next.clipPlaying = game.clip && game.clip->Frames() > 0;
  Send({.kind = CommandKind::Play, .target = source}, source, &next);
}

void AudioMixer::PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  // Called for its check alone: it throws on an unknown source even when the clip turns out to be
  // null or empty.
  Game(source);
  if (!clip || clip->Frames() == 0) {
    return;
  }
  Retain(clip);
  Playback next = Current(source);
  next.oneShotPlaying = true;
  Send({.kind = CommandKind::PlayOneShot, .target = source, .clip = clip.get(),
        .value = std::max(volumeScale, 0.0f)},
       source, &next);
}

void AudioMixer::Stop(SourceId source) {
  Game(source);
  const Playback stopped;
  Send({.kind = CommandKind::Stop, .target = source}, source, &stopped);
}

bool AudioMixer::IsPlaying(SourceId source) const {
  const Playback now = Current(source);
  return now.clipPlaying || now.oneShotPlaying;
}

void AudioMixer::SetLoop(SourceId source, bool loop) {
  Game(source).loop = loop;
  // Needs no prediction, because Loop reads the game-side record and not the snapshot.
  Send({.kind = CommandKind::SetLoop, .target = source, .integer = loop ? 1 : 0});
}

bool AudioMixer::Loop(SourceId source) const { return Game(source).loop; }

void AudioMixer::SetVolume(SourceId source, float volume) {
  GameSource& game = Game(source);
  game.volume = std::clamp(volume, 0.0f, 1.0f);
  Send({.kind = CommandKind::SetVolume, .target = source, .value = game.volume});
}

float AudioMixer::Volume(SourceId source) const { return Game(source).volume; }

int64_t AudioMixer::TimeSamples(SourceId source) const { return Current(source).position; }

void AudioMixer::SetTimeSamples(SourceId source, int64_t frames) {
  const GameSource& game = Game(source);
  // The last valid frame: for a clip of 100 frames, 250 becomes 99 and -5 becomes 0. Without a
  // clip the position stays 0.
  const int64_t last = game.clip ? std::max<int64_t>(game.clip->Frames() - 1, 0) : 0;
  Playback next = Current(source);
  next.position = std::clamp<int64_t>(frames, 0, last);
  Send({.kind = CommandKind::SetTime, .target = source, .integer = next.position}, source, &next);
}

void AudioMixer::SetGroup(SourceId source, GroupId group) {
  if (group != kNoGroup && (group < 0 || static_cast<size_t>(group) >= groupNames_.size())) {
    throw std::out_of_range("audio: no mixer group " + std::to_string(group));
  }
  Game(source).group = group;
  Send({.kind = CommandKind::SetGroup, .target = source, .integer = group});
}

GroupId AudioMixer::Group(SourceId source) const { return Game(source).group; }

AudioMixer::GameSource& AudioMixer::Game(SourceId source) {
  // Shares the checks of the const overload. Casting const away is allowed because this mixer is
  // not const here.
  return const_cast<GameSource&>(std::as_const(*this).Game(source));
}

const AudioMixer::GameSource& AudioMixer::Game(SourceId source) const {
  if (source < 0 || static_cast<size_t>(source) >= gameSources_.size() ||
      !gameSources_[static_cast<size_t>(source)].used) {
    throw std::out_of_range("audio: no sound source " + std::to_string(source));
  }
  return gameSources_[static_cast<size_t>(source)];
}

AudioMixer::Playback AudioMixer::Current(SourceId source) const {
  const GameSource& game = Game(source);
  const Snapshot& snap = snapshots_[static_cast<size_t>(source)];
  for (;;) {
    const uint32_t before = snap.version.load(std::memory_order_acquire);
    // An odd version means Publish is in the middle of writing.
    if (before & 1u) {
      std::this_thread::yield();
      continue;
    }
    const uint64_t applied = snap.appliedSeq.load(std::memory_order_relaxed);
    const Playback published{snap.clipPlaying.load(std::memory_order_relaxed),
                             snap.oneShotPlaying.load(std::memory_order_relaxed),
                             snap.position.load(std::memory_order_relaxed)};
    // Keeps the relaxed reads above from sliding past the second look at the version, which would
    // let a mixed copy pass as consistent.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (snap.version.load(std::memory_order_relaxed) != before) {
      continue;
    }
    // If the last predicted command was number 7 and the snapshot has applied 6, the prediction is
    // returned; from 7 on the snapshot is. The ring keeps commands in order, so a higher number
    // also covers the earlier ones.
    return applied >= game.pendingSeq ? published : game.predicted;
  }
}

void AudioMixer::Send(Command command, SourceId predictedFor, const Playback* prediction) {
  command.seq = nextSeq_++;
  // Recorded before the push, so the getters show the new state even while the command is still in
  // the ring.
  if (prediction) {
    GameSource& game = gameSources_[static_cast<size_t>(predictedFor)];
    game.pendingSeq = command.seq;
    game.predicted = *prediction;
  }
  if (commands_.TryPush(command)) {
    return;
  }
  // This thread is also the one that empties the ring, so waiting would never end. Applying the
  // queued commands makes room and keeps their order.
  if (rendersOnGameThread_) {
    ApplyCommands();
    commands_.TryPush(command);
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + kFullRingPatience;
  while (!commands_.TryPush(command)) {
    if (std::chrono::steady_clock::now() > deadline) {
      // The command is dropped at this point; the flag limits the message to one per mixer.
      if (!warnedFullRing_) {
        std::cerr << "audio: the sound device stopped taking commands; some sounds are lost\n";
        warnedFullRing_ = true;
      }
      return;
    }
    std::this_thread::yield();
  }
}

void AudioMixer::Retain(const std::shared_ptr<const AudioClip>& clip) {
  // The audio thread plays clips through plain pointers, so every clip it was ever handed stays
  // alive as long as the mixer: it is never freed under the callback's feet.
  if (clip && retainedSet_.insert(clip.get()).second) {
    retained_.push_back(clip);
  }
}

void AudioMixer::ApplyCommands() {
  Command command;
  while (commands_.TryPop(command)) {
    Apply(command);
  }
}

void AudioMixer::Apply(const Command& command) {
  // Handled before the switch because `target` is a group index here and must not be used to pick
  // a source.
  if (command.kind == CommandKind::SetGroupGain) {
    renderGroups_[static_cast<size_t>(command.target)].gain = command.value;
    return;
  }
  RenderSource& source = renderSources_[static_cast<size_t>(command.target)];
  Voice& clip = source.ClipVoice();
  switch (command.kind) {
    case CommandKind::Reset:
      // Drops fading tails too and restores the default volume, loop and group, so a reused slot
      // inherits nothing.
      source = RenderSource{};
      break;
    case CommandKind::SetClip:
      // FadeOut copies the voice, so it has to run before the voice is overwritten.
      source.FadeOut(clip);
      clip = Voice{.clip = command.clip};
      break;
    case CommandKind::Play:
      if (clip.active) {
        // The tail goes on from the old position while the clip's own voice starts again at 0.
        source.FadeOut(clip);
        clip.position = 0;
      }
      clip.active = clip.clip && clip.clip->Frames() > 0;
      break;
    case CommandKind::PlayOneShot:
      source.OneShotVoice() = Voice{.clip = command.clip, .scale = command.value,
                                    .started = ++source.oneShotsStarted,
                                    .role = VoiceRole::OneShot, .active = true};
      break;
    case CommandKind::Stop:
      // The clip fades as a copy because voice 0 must be free for the next Play. One-shots own
      // their voices, so the loop below turns them into tails in place; the clip's copy is already
      // marked Fading and is skipped.
      source.FadeOut(clip);
      clip.active = false;
      clip.position = 0;
      for (size_t i = 1; i < source.voices.size(); ++i) {
        Voice& voice = source.voices[i];
        if (voice.active && voice.role == VoiceRole::OneShot) {
          voice.role = VoiceRole::Fading;
          voice.fadeLeft = kFadeFrames;
        }
      }
      break;
    case CommandKind::SetLoop:
      source.loop = command.integer != 0;
      break;
    case CommandKind::SetVolume:
      source.volume = command.value;
      break;
    case CommandKind::SetTime:
      // A playing clip carries on from the new position while a short tail of the old one covers
      // the jump. A stopped clip only has its position moved.
      if (clip.active) {
        source.FadeOut(clip);
      }
      clip.position = command.integer;
      break;
    case CommandKind::SetGroup:
      source.group = static_cast<GroupId>(command.integer);
      break;
    case CommandKind::SetGroupGain:
      break;
  }
  // Set after the switch, because Reset replaces the whole record. Waking the source makes the
  // next mixing pass publish this number, which ends the game side's use of its prediction.
  source.appliedSeq = command.seq;
  source.idle = false;
}

void AudioMixer::Render(float* out, int frames) {
  ApplyCommands();
  std::fill_n(out, static_cast<size_t>(std::max(frames, 0)) * kAudioChannels, 0.0f);
  if (frames <= 0) {
    return;
  }
  for (size_t i = 0; i < renderSources_.size(); ++i) {
    RenderSource& source = renderSources_[i];
    if (source.idle) {
      continue;
    }
    float groupStart = 1.0f;
    float groupEnd = 1.0f;
    if (source.group != kNoGroup) {
      const RenderGroup& group = renderGroups_[static_cast<size_t>(source.group)];
      groupStart = group.appliedGain;
      groupEnd = group.gain;
    }
    // With volume 0.8 and a group going from 0.5 to 1, the block ramps from 0.4 to 0.8.
    const float g0 = source.appliedVolume * groupStart;
    const float g1 = source.volume * groupEnd;
    source.appliedVolume = source.volume;
    bool sounding = false;
    for (Voice& voice : source.voices) {
      if (voice.active) {
        MixVoice(voice, out, frames, g0 * voice.scale, g1 * voice.scale, source.loop);
      }
      sounding = sounding || voice.active;
    }
    // Published before the source may go idle, so a sound that ended in this block is reported as
    // stopped before later blocks skip the source.
    Publish(static_cast<SourceId>(i));
    source.idle = !sounding;
  }
  // Done after all sources, since every source in a group must start its ramp from the same old
  // gain.
  for (RenderGroup& group : renderGroups_) {
    group.appliedGain = group.gain;
  }
  // Runs on silent blocks too, because the look-ahead still holds back the end of earlier sound.
  limiter_.Process(out, frames);
}

void AudioMixer::Publish(SourceId source) {
  RenderSource& render = renderSources_[static_cast<size_t>(source)];
  // Tails are left out, so a stopped source reads as not playing while its last few milliseconds
  // still sound.
  bool oneShot = false;
  for (size_t i = 1; i < render.voices.size(); ++i) {
    oneShot = oneShot || (render.voices[i].active && render.voices[i].role == VoiceRole::OneShot);
  }
  Snapshot& snap = snapshots_[static_cast<size_t>(source)];
  const uint32_t version = snap.version.load(std::memory_order_relaxed);
  // The version goes from 4 to 5 while writing and to 6 when done. The fence keeps the field
  // writes from becoming visible ahead of the odd value.
  snap.version.store(version + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  snap.appliedSeq.store(render.appliedSeq, std::memory_order_relaxed);
  snap.position.store(render.ClipVoice().position, std::memory_order_relaxed);
  snap.clipPlaying.store(render.ClipVoice().active, std::memory_order_relaxed);
  snap.oneShotPlaying.store(oneShot, std::memory_order_relaxed);
  // The release pairs with the acquire load in Current: a reader that sees this even version also
  // sees the fields written before it.
  snap.version.store(version + 2, std::memory_order_release);
}

}  // namespace host
