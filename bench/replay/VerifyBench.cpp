// How fast a replay is checked headless: a real run of the game is recorded once, then played
// again as --verify does. Reported per five minutes of play, the length the goal names: a short
// crash scaled up (its scene load weighs in far more than in a long run), and a real five-minute
// run the autopilot drove.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "Host/Core/ReplayPlayback.h"
#include "Scripts/Autopilot/Autopilot.h"
#include "Scripts/Logic.h"
#include "Scripts/RunReplays.h"
#include "Scripts/SceneIndex.h"
#include "tests/support/GameRuntime.h"

namespace {

/// A run of the drifter in the night city, the fastest train, steered until it crashes; or, with
/// `pilot`, the handcart from the forest driven by the autopilot for five minutes of play.
host::Replay Record(bool pilot = false) {
  host::RuntimeDef def;
  def.recordScene = SceneIndex::game;
  def.launch = {{"train", pilot ? 0 : 2}, {"world", pilot ? 0 : 3}};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-verify-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  def.dataDir = dir.string();
  auto rt = MakeGameRuntime(def);
  rt->LoadSceneNow(SceneIndex::game);
  if (pilot) Autopilot::Board(*rt);
  for (int frame = 0; frame < (pilot ? 18000 : 36000) && !rt->lastRunResult(); ++frame) {
    if (!pilot && frame % 45 == 0) {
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
  const host::Replay replay = Record(state.range(0) != 0);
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
// 0: a short crash, scaled to five minutes; 1: a real five-minute run.
BENCHMARK(BM_VerifyFiveMinutes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
