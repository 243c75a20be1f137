// What a whole headless game frame costs (components, physics, generation, background) at the
// fastest speed factor, without a draw list (as a headless run plays) and with one recorded every
// frame (as a window draws), and whether a long session keeps its objects and memory flat as runs
// end and restart.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "Host/Audio/AudioComponents.h"
#include "Host/Audio/AudioSystem.h"
#include "Host/Core/Runtime.h"
#include "Host/Physics/PhysicsComponents.h"
#include "Host/Video/VideoComponents.h"
#include "Host/Video/VideoContent.h"
#include "Host/Video/VideoSystem.h"
#include "Scripts/Achievements.h"
#include "Scripts/Control.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/SocialPlatforms.h"

namespace {

/// The real game in a run of the drifter in the night city, late enough for the top speed.
struct Session {
  /// With `drawing`, a headless video system is added (it records only when asked).
  explicit Session(bool drawing = false) {
    RegisterGameComponents();
    host::RegisterAudioComponents();
    host::RegisterPhysicsComponents();
    host::RegisterVideoComponents();
    rt = std::make_unique<host::Runtime>(host::RuntimeDef{});
    rt->log().SetEcho(false);
    host::UseVideoContent(rt->contentDir());
    rt->AddSubsystem(std::make_unique<host::AudioSystem>(
        *rt, host::AudioSystemDef{.folder = rt->contentDir() + "/Audio", .output = host::AudioOutput::Silent}));
    if (drawing) video = &rt->AddSubsystem(std::make_unique<host::VideoSystem>(*rt));
    rt->LoadSceneNow(2);
    rt->Frame(1.0 / 60);
    logic().StartLevel(3, 2);
    Settle();
  }
  ~Session() {
    rt.reset();
    SocialPlatforms::session.reset();
    Achievements::instance = nullptr;
  }
  Logic& logic() { return *Logic::Find(*rt); }
  /// Lets the scene load, then puts the run clock past the speed's cap.
  void Settle() {
    rt->Frame(1.0 / 60);
    rt->Frame(1.0 / 60);
    logic().time = 1000;
  }
  /// One frame; a lost run is restarted (a fresh scene) before the next.
  bool Frame() {
    // Steer by the clock, as a player alternating up and down would.
    Control::frontState = Control::backState = (rt->time().frameCount() / 90) % 2 ? 1 : -1;
    rt->Frame(1.0 / 60);
    factor = logic().GetSpeedFactor();
    if (logic().state != Logic::GameState::Lost) return true;
    // A new run in the same scene (the controller's Restart may send an unlocking run to the menu).
    rt->LoadScene(3);
    Settle();
    return false;
  }
  std::unique_ptr<host::Runtime> rt;
  host::VideoSystem* video = nullptr;
  float factor = 0;  ///< the speed factor of the last frame played
};

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void BM_GameFrameAtTopSpeed(benchmark::State& state) {
  Session s(state.range(0) != 0);
  for (auto _ : state) {
    const bool played = s.Frame();
    if (s.video) s.video->Record();
    if (!played) {
      // A restart is a scene load, not a game frame: keep it out of the figure.
      state.PauseTiming();
      s.rt->Frame(1.0 / 60);
      state.ResumeTiming();
    }
  }
  state.counters["speedFactor"] = s.factor;
}
BENCHMARK(BM_GameFrameAtTopSpeed)->ArgName("drawList")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3);

void BM_ThirtyMinuteSession(benchmark::State& state) {
  for (auto _ : state) {
    Session s;
    constexpr int kMinute = 60 * 60;
    long restarts = 0;
    for (int f = 0; f < kMinute; ++f) restarts += s.Frame() ? 0 : 1;
    const double objectsAfterOne = static_cast<double>(s.rt->objectCount());
    // The session runs far faster than real time: let the songs asked for in the first minute
    // finish synthesising, or their samples would count as growth later on.
    s.rt->GetSubsystem<host::AudioSystem>()->library().WaitForRequested();
    const double rssAfterOne = static_cast<double>(ResidentKilobytes());
    for (int f = 0; f < 9 * kMinute; ++f) restarts += s.Frame() ? 0 : 1;
    const double rssAfterTen = static_cast<double>(ResidentKilobytes());
    for (int f = 0; f < 20 * kMinute; ++f) restarts += s.Frame() ? 0 : 1;
    state.counters["objects@1min"] = objectsAfterOne;
    state.counters["objects@30min"] = static_cast<double>(s.rt->objectCount());
    state.counters["rssKB@1min"] = rssAfterOne;
    state.counters["rssKB@10min"] = rssAfterTen;
    state.counters["rssKB@30min"] = static_cast<double>(ResidentKilobytes());
    state.counters["restarts"] = static_cast<double>(restarts);
  }
}
BENCHMARK(BM_ThirtyMinuteSession)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Session s;
    benchmark::DoNotOptimize(s.rt->objectCount());
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
