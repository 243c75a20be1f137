// How fast a replay is checked headless: a real run of the game is recorded once, then played
// again as --verify does. Reported per five minutes of play, the length the goal names; the run
// is short, so its scene load weighs in that figure far more than in a long run's.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "Host/Core/ReplayPlayback.h"
#include "Scripts/Logic.h"
#include "Scripts/RunReplays.h"
#include "Scripts/SceneIndex.h"
#include "tests/support/GameRuntime.h"

namespace {

/// A run of the drifter in the night city, the fastest train, steered until it crashes.
host::Replay Record() {
  host::RuntimeDef def;
  def.recordScene = SceneIndex::game;
  def.launch = {{"train", 2}, {"world", 3}};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-verify-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  def.dataDir = dir.string();
  auto rt = MakeGameRuntime(def);
  rt->LoadSceneNow(SceneIndex::game);
  for (int frame = 0; frame < 36000 && !rt->lastRunResult(); ++frame) {
    if (frame % 45 == 0) {
      host::InputEvent e;
      e.type = (frame / 45) % 2 ? host::InputEvent::Type::KeyUp : host::InputEvent::Type::KeyDown;
      e.key = host::Key::Up;
      rt->QueueEvent(e);
    }
    rt->Frame(1.0 / 60);
  }
  if (!rt->lastRunResult()) rt->NotifyQuit();
  rt.reset();
  host::Replay kept = host::LoadReplay((dir / kLastRunReplay).string());
  std::filesystem::remove_all(dir);
  return kept;
}

void BM_VerifyFiveMinutes(benchmark::State& state) {
  const host::Replay replay = Record();
  double played = 0;
  for (const host::ReplayFrame& f : replay.frames) played += f.seconds;
  for (auto _ : state) {
    // Making the runtime is the program's start-up, the same for any replay; the run's scene load
    // and every frame are timed.
    state.PauseTiming();
    auto rt = MakeGameRuntime(host::ReplayRuntimeDef(replay.header));
    state.ResumeTiming();
    benchmark::DoNotOptimize(host::PlayReplay(*rt, replay));
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["played_seconds"] = played;
  // Seconds of checking per five minutes of play.
  state.counters["per_5_minutes"] =
      benchmark::Counter(played / 300.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VerifyFiveMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
