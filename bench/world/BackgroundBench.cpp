// What the background costs per placed preset and per camera row on the real content's grid.

#include <benchmark/benchmark.h>

#include <vector>

#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Background/BackgroundGenerator.h"

namespace {

/// A runtime on the pattern-preview scene, whose controller object carries the real sprite sets.
struct Background {
  Background() {
    RegisterGameComponents();
    host::RegisterHostComponents();
    rt.log().SetEcho(false);
    const auto& names = rt.sceneNames();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == "background-preview") rt.LoadSceneNow(static_cast<int>(i));
    rt.Frame(1.0 / 60);
    gen = &rt.CreateObject("Level").AddComponent<BackgroundGenerator>();
    if (host::Camera* cam = host::Camera::main(rt)) camera = &cam->transform();
    else camera = &rt.CreateObject("Camera").transform();
    camera->SetPosition({0, 0, -10});
    gen->Init();
  }
  host::Runtime rt;
  BackgroundGenerator* gen = nullptr;
  host::Transform* camera = nullptr;
};

void GeneratePreset(benchmark::State& state, int world) {
  Background b;
  Logic* controller = Logic::Find(b.rt);
  if (!controller) {
    state.SkipWithError("the background-preview scene with its controller is missing");
    return;
  }
  controller->clock().SetWorld(world);
  const std::vector<host::Vec2> preset{{1, 0}, {1, 0}, {1.5f, 0.5f}, {2, 1}, {2, 1},
                                       {2, 0}, {2, 0}, {1.5f, -0.5f}, {1, 0}, {1, 0}};
  for (auto _ : state) b.gen->Generate(preset, 0);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(preset.size()));
}
BENCHMARK_CAPTURE(GeneratePreset, forest, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GeneratePreset, city, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GeneratePreset, cliff, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GeneratePreset, night, 3)->Unit(benchmark::kMicrosecond);

void CheckYPositionOneRow(benchmark::State& state) {
  Background b;
  // Setup leaves the camera at y 0, so the first pass goes to row 1, y 1.8125, and the next back
  // to 0.
  int row = 0;
  for (auto _ : state) {
    row = row == 0 ? 1 : 0;  // up one row, then down again: one row moves each time
    b.camera->SetPosition({0, static_cast<float>(row) * 1.8125f, -10});
    b.gen->CheckYPosition();
  }
}
BENCHMARK(CheckYPositionOneRow)->Unit(benchmark::kMicrosecond);

// The camera stays where setup put it, which leaves the bare cost of a check with no row to move.
void CheckYPositionUnchanged(benchmark::State& state) {
  Background b;
  for (auto _ : state) b.gen->CheckYPosition();
}
BENCHMARK(CheckYPositionUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
