#include "Host/Audio/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Host/Audio/Echo.h"
#include "Host/Audio/PeakLimiter.h"
#include "Host/Audio/Reverb.h"
#include "Host/Audio/SynthVoice.h"

namespace host {

namespace {

constexpr int kBlockFrames = 256;
// The longest tail a non-looping file keeps after its last note's release.
constexpr double kMaxTailSeconds = 6.0;
// A looping song starts with the echoes and reverb of its own last seconds, so that the jump
// from its end back to its start is seamless.
constexpr double kLoopPrimeSeconds = 3.0;

int64_t ToFrames(double seconds) { return static_cast<int64_t>(std::llround(seconds * kAudioSampleRate)); }

struct Scheduled {
  NoteEvent note;
  int64_t startFrame;
  uint32_t seed;
};

double EffectsTail(const SongDefinition& song, const InstrumentDefinition& instrument) {
  double tail = Echo::Tail(instrument.echo);
  if (instrument.reverbSend > 0.0f) {
    tail += Reverb::Tail(song.reverb);
  }
  return tail;
}

// Seconds after which nothing of `note` is heard any more, echoes and reverb included.
double NoteEnd(const SongDefinition& song, const NoteEvent& note) {
  const InstrumentDefinition& instrument = song.instruments[static_cast<size_t>(note.instrument)];
  return note.start + SynthVoice::Lifetime(instrument, note) + EffectsTail(song, instrument);
}

std::vector<Scheduled> Schedule(const SongDefinition& song) {
  std::vector<Scheduled> schedule;
  for (size_t i = 0; i < song.notes.size(); ++i) {
    const NoteEvent& note = song.notes[i];
    const auto seed = static_cast<uint32_t>(i + 1);
    schedule.push_back({note, ToFrames(note.start), seed});
    if (song.loop && (NoteEnd(song, note) > song.length ||
                      note.start >= song.length - kLoopPrimeSeconds)) {
      // The same note one loop earlier, with the same noise, continues exactly where the end
      // of the clip leaves off.
      NoteEvent earlier = note;
      earlier.start -= song.length;
      schedule.push_back({earlier, ToFrames(earlier.start), seed});
    }
  }
  std::stable_sort(schedule.begin(), schedule.end(),
                   [](const Scheduled& a, const Scheduled& b) { return a.startFrame < b.startFrame; });
  return schedule;
}

struct InstrumentBus {
  std::vector<float> mono = std::vector<float>(kBlockFrames);
  std::vector<float> stereo = std::vector<float>(2 * kBlockFrames);
  Echo echo;
  float left, right, send;
};

struct Sounding {
  SynthVoice voice;
  size_t instrument;
  int offset;
};

}  // namespace

struct SongRenderer::State {
  const SongDefinition& song;
  AudioClip& clip;
  std::vector<Scheduled> schedule = Schedule(song);
  std::vector<InstrumentBus> buses;
  Reverb reverb{song.reverb};
  std::vector<float> master = std::vector<float>(2 * kBlockFrames);
  std::vector<float> send = std::vector<float>(kBlockFrames);
  std::vector<Sounding> sounding;
  // The same limiter as the game's master bus, so a file can be loud without clipping; the
  // clip is rendered its look-ahead further and starts that much later, so nothing shifts.
  PeakLimiter limiter;
  size_t next = 0;
  // Frames before 0 play the end of a looping song, whose tails the start must carry.
  int64_t frame = schedule.empty() ? 0 : std::min<int64_t>(schedule.front().startFrame, 0);

  State(const SongDefinition& s, AudioClip& c) : song(s), clip(c) {
    buses.reserve(song.instruments.size());
    for (const InstrumentDefinition& instrument : song.instruments) {
      const float pan = std::clamp(instrument.pan, -1.0f, 1.0f);
      buses.push_back({.echo = Echo(instrument.echo),
                       .left = std::min(1.0f, 1.0f - pan),
                       .right = std::min(1.0f, 1.0f + pan),
                       .send = std::max(instrument.reverbSend, 0.0f)});
    }
  }

  // The input frame after the last one the clip needs.
  int64_t End() const { return clip.Frames() + limiter.Latency(); }
  void Block();
};

void SongRenderer::State::Block() {
  const int frames = static_cast<int>(std::min<int64_t>(kBlockFrames, End() - frame));
  while (next < schedule.size() && schedule[next].startFrame < frame + frames) {
    const Scheduled& s = schedule[next++];
    const auto instrument = static_cast<size_t>(s.note.instrument);
    sounding.push_back({SynthVoice(song.instruments[instrument], s.note, s.seed), instrument,
                        static_cast<int>(std::max<int64_t>(s.startFrame - frame, 0))});
  }
  for (InstrumentBus& bus : buses) {
    std::fill_n(bus.mono.begin(), frames, 0.0f);
  }
  std::erase_if(sounding, [&](Sounding& s) {
    const bool alive = s.voice.Render(buses[s.instrument].mono.data() + s.offset, frames - s.offset);
    s.offset = 0;
    return !alive;
  });
  std::fill_n(master.begin(), 2 * frames, 0.0f);
  std::fill_n(send.begin(), frames, 0.0f);
  for (InstrumentBus& bus : buses) {
    for (int i = 0; i < frames; ++i) {
      bus.stereo[2 * i] = bus.mono[i] * bus.left;
      bus.stereo[2 * i + 1] = bus.mono[i] * bus.right;
    }
    bus.echo.Process(bus.stereo.data(), frames);
    for (int i = 0; i < frames; ++i) {
      master[2 * i] += bus.stereo[2 * i];
      master[2 * i + 1] += bus.stereo[2 * i + 1];
      send[i] += bus.send * 0.5f * (bus.stereo[2 * i] + bus.stereo[2 * i + 1]);
    }
  }
  reverb.Process(send.data(), master.data(), frames);
  for (int i = 0; i < 2 * frames; ++i) {
    master[i] *= song.gain;
  }
  limiter.Process(master.data(), frames);
  // What leaves the limiter now is its latency earlier than `frame`; frames before 0 are dropped.
  const int skip = static_cast<int>(std::clamp<int64_t>(limiter.Latency() - frame, 0, frames));
  if (skip < frames) {
    clip.Append(master.data() + 2 * skip, frames - skip);
  }
  frame += frames;
}

int64_t SongRenderer::Frames(const SongDefinition& song) {
  if (song.loop) {
    return std::max<int64_t>(ToFrames(song.length), 1);
  }
  double end = song.length;
  for (const NoteEvent& note : song.notes) {
    end = std::max(end, NoteEnd(song, note));
  }
  return std::max<int64_t>(ToFrames(std::min(end, song.length + kMaxTailSeconds)), 1);
}

std::shared_ptr<AudioClip> SongRenderer::MakeClip(const SongDefinition& song) {
  return std::make_shared<AudioClip>(song.name, Frames(song));
}

std::shared_ptr<AudioClip> SongRenderer::RenderClip(const SongDefinition& song) {
  auto clip = MakeClip(song);
  SongRenderer renderer(song, *clip);
  while (renderer.Step(clip->Frames())) {
  }
  return clip;
}

SongRenderer::SongRenderer(const SongDefinition& song, AudioClip& clip)
    : state_(std::make_unique<State>(song, clip)) {}

SongRenderer::~SongRenderer() = default;

bool SongRenderer::Step(int64_t frames) {
  const int64_t until = state_->frame + std::max<int64_t>(frames, 1);
  while (state_->frame < state_->End() && state_->frame < until) {
    state_->Block();
  }
  return state_->frame < state_->End();
}

int64_t SongRenderer::Remaining() const { return state_->clip.Frames() - state_->clip.ReadyFrames(); }

}  // namespace host
