// What the autopilot costs: its look at the line, plan and key presses in one frame of the drifter
// at the top speed factor (5.12), and whole runs of the fairness check, in runs per second.

#include <benchmark/benchmark.h>

#include <chrono>

#include "Scripts/Autopilot/Autopilot.h"
#include "Scripts/Logic.h"
#include "tests/support/GameRuntime.h"
#include "tools/fairness/FairnessRun.h"

namespace {

/// The drifter in the night city, late enough for the top speed, with the autopilot aboard; the
/// runtime does not drive it, the benchmark does.
struct TopSpeedRun {
  TopSpeedRun() {
    host::RuntimeDef def;
    def.launch = {{"train", 2}, {"world", 3}, {"autopilot", 1}};
    rt = MakeGameRuntime(def);
    Restart();
  }
  ~TopSpeedRun() { rt.reset(); }
  void Restart() {
    rt->LoadSceneNow(SceneIndex::game);
    logic = Logic::Find(*rt);
    logic->clock().SetTime(1000);
    pilot = rt->FindObjectOfType<Autopilot>();
    rt->Frame(1.0 / 60);  // its Start finds the train and the line
    pilot->SetEnabled(false);
  }
  std::unique_ptr<host::Runtime> rt;
  Logic* logic = nullptr;
  Autopilot* pilot = nullptr;
};

void BM_AutopilotFrameAtTopSpeed(benchmark::State& state) {
  TopSpeedRun run;
  int64_t plans = 0;
  for (auto _ : state) {
    if (run.logic->clock().state() != Logic::GameState::Playing) {
      plans += run.pilot->record().plans;
      run.Restart();
    }
    const auto start = std::chrono::steady_clock::now();
    run.pilot->Drive();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    run.rt->Frame(1.0 / 60);
  }
  plans += run.pilot->record().plans;
  state.counters["speedFactor"] = run.logic->GetSpeedFactor();
  state.counters["plansPerFrame"] = static_cast<double>(plans) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutopilotFrameAtTopSpeed)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// A run of the first train from the last world to the check's end: 80 s of run clock, 4800 frames.
void BM_FairnessRun(benchmark::State& state) {
  uint64_t seed = 1;
  int64_t frames = 0;
  for (auto _ : state) {
    RunSpec spec;
    spec.world = 3;
    spec.seed = seed++;
    const RunResult r = PlayRun(spec);
    frames += r.frames;
    benchmark::DoNotOptimize(r.time);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["framesPerRun"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FairnessRun)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
