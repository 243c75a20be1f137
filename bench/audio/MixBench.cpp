// Costs of the audio: mixing in the device callback (also at a replay's speed), opening the library at start-up, and
// synthesising a run track in the background.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Host/Audio/AudioLibrary.h"
#include "Host/Audio/AudioMixer.h"
#include "Host/Audio/SongRenderer.h"
#include "Host/Audio/SpeedStretch.h"

namespace {

// A mixer playing 16 looping sources of noise, four of them music.
void PlaySixteenSources(host::AudioMixer& mixer) {
  const host::GroupId music = mixer.CreateGroup("music");
  const host::GroupId sounds = mixer.CreateGroup("sounds");
  std::mt19937 random(7);
  std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
  for (int i = 0; i < 16; ++i) {
    std::vector<float> samples(2 * (30000 + 1000 * i));
    for (float& s : samples) s = noise(random);
    const host::SourceId source = mixer.CreateSource();
    mixer.SetClip(source, host::AudioClip::FromSamples("noise", std::move(samples)));
    mixer.SetLoop(source, true);
    mixer.SetVolume(source, 0.5f);
    mixer.SetGroup(source, i < 4 ? music : sounds);
    mixer.Play(source);
  }
}

// Each iteration is one second of sound, so CPU seconds per iteration is the share of a core.
void CountCorePercent(benchmark::State& state) {
  state.counters["core_percent"] = benchmark::Counter(
      0.01, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One second of 48 kHz stereo from 16 playing sources, in the 512-frame blocks the SDL
// callback asks for. Goal: at most 10 ms of CPU (1% of one core).
void BM_MixSixteenSourcesForOneSecond(benchmark::State& state) {
  host::AudioMixer mixer;
  PlaySixteenSources(mixer);
  std::vector<float> out(2 * 512);
  for (auto _ : state) {
    for (int block = 0; block < 48000 / 512; ++block) {
      mixer.Render(out.data(), 512);
    }
    mixer.Render(out.data(), 48000 % 512);
    benchmark::DoNotOptimize(out.data());
  }
  CountCorePercent(state);
}
BENCHMARK(BM_MixSixteenSourcesForOneSecond)->Unit(benchmark::kMillisecond);

// The same second heard at a replay's speed (the argument in quarters: 1 is 0.25x, 32 is 8x):
// the callback mixes speed times as much. Goal at 8x: at most 10% of one core.
void BM_MixSixteenSourcesHeardAtASpeed(benchmark::State& state) {
  host::AudioMixer mixer;
  PlaySixteenSources(mixer);
  host::SpeedStretch stretch(4096);
  stretch.Set(static_cast<float>(state.range(0)) / 4);
  std::vector<float> out(2 * 512);
  for (auto _ : state) {
    for (int block = 0; block < 48000 / 512; ++block) {
      stretch.Pull(out.data(), 512, [&mixer](float* made, int n) { mixer.Render(made, n); });
    }
    benchmark::DoNotOptimize(out.data());
  }
  CountCorePercent(state);
}
BENCHMARK(BM_MixSixteenSourcesHeardAtASpeed)->Arg(1)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

// Reading and checking every song and sound file: part of the game's start-up.
void BM_OpenAudioLibrary(benchmark::State& state) {
  for (auto _ : state) {
    host::AudioLibrary library(BOGIE_CONTENT_DIR "/Audio");
    benchmark::DoNotOptimize(&library);
  }
}
BENCHMARK(BM_OpenAudioLibrary)->Unit(benchmark::kMillisecond);

// Synthesising the longest run track; it happens on a worker while the track already plays.
void BM_SynthesiseRunTrack(benchmark::State& state) {
  host::AudioLibrary library(BOGIE_CONTENT_DIR "/Audio");
  const host::SongDefinition& song = *library.Definition("music140");
  double seconds = 0.0;
  for (auto _ : state) {
    const auto clip = host::SongRenderer::RenderClip(song);
    seconds += clip->Length();
    benchmark::DoNotOptimize(clip->Samples());
  }
  state.counters["audio_seconds_per_cpu_second"] =
      benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesiseRunTrack)->Unit(benchmark::kMillisecond);

}  // namespace
