// What recording a run costs per frame, and how large a minute of play is on file.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "Host/Core/Runtime.h"

namespace {

host::InputEvent Key(host::InputEvent::Type type) {
  host::InputEvent e;
  e.type = type;
  e.key = host::Key::Up;
  return e;
}

/// An empty scene's frames, with a press and a release every 20 frames as a player steers; `record`
/// makes that scene a recorded run. The difference of the two is what recording costs.
void Frames(benchmark::State& state, bool record) {
  host::RuntimeDef def;
  if (record) def.recordScene = 0;
  host::Runtime rt(def);
  rt.log().SetEcho(false);
  rt.LoadSceneFromJson({{"objects", nlohmann::json::array()}}, "empty", 0);
  int64_t frame = 0;
  for (auto _ : state) {
    if (frame % 20 == 0) rt.QueueEvent(Key(host::InputEvent::Type::KeyDown));
    if (frame % 20 == 10) rt.QueueEvent(Key(host::InputEvent::Type::KeyUp));
    rt.Frame(frame % 3 ? 0.016667 : 0.016402);
    ++frame;
  }
  benchmark::DoNotOptimize(rt.recording());
}

void BM_FrameNotRecorded(benchmark::State& state) { Frames(state, false); }
void BM_FrameRecorded(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameNotRecorded);
BENCHMARK(BM_FrameRecorded);

/// A minute at 60 frames a second, steered every 10 frames; headless (every frame 1/60 s) or
/// windowed (frame times jittering by a few hundred microseconds).
void BM_MinuteOnFile(benchmark::State& state) {
  const bool windowed = state.range(0) != 0;
  host::Replay r;
  r.header.codeVersion = "0123456789ab";
  r.header.screenWidth = 1920;
  r.header.screenHeight = 1080;
  for (int i = 0; i < 3600; ++i) {
    host::ReplayFrame f{windowed ? (16667 + (i * 7919) % 600 - 300) / 1e6 : 1.0 / 60, {}};
    if (i % 10 == 0) f.events.push_back(Key(i % 20 ? host::InputEvent::Type::KeyUp : host::InputEvent::Type::KeyDown));
    r.frames.push_back(f);
  }
  size_t bytes = 0;
  for (auto _ : state) bytes = host::EncodeReplay(r).size();
  state.counters["bytes_per_minute"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MinuteOnFile)->Arg(0)->Arg(1);

}  // namespace
