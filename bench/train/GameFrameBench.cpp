// What a whole headless game frame costs, the drawing system included, in every state a player
// meets: a run at the slowest and at the fastest speed factor, steered by the autopilot so that
// it lives on (its look and plan are a player's work, kept out of the figures), a
// lost run under its retry prompt, a paused run, the menu and the credits. Each is measured with
// a draw list recorded every frame (what a window draws, short of the rasteriser) and without
// (what a headless run pays). Beside them, a 30-minute session that plays run after run keeps
// its objects and memory flat, and the start-up of the game's runtime to its first frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "Host/Video/VideoSystem.h"
#include "Scripts/Autopilot/Autopilot.h"
#include "Scripts/Logic.h"
#include "Scripts/SceneIndex.h"
#include "tests/support/GameRuntime.h"

namespace {

enum class State { PlayingSlow, PlayingFast, Lost, Paused, Menu, Credits };

const char* const kStateNames[] = {"playing at 0.7", "playing at 5.12", "lost", "paused", "menu", "credits"};

/// The real game on a full-HD headless screen with its drawing system, as `--headless` runs it.
struct Game {
  explicit Game(State s) : state(s) {
    host::RuntimeDef def;
    def.screen.width = 1920;
    def.screen.height = 1080;
    def.screen.safeArea = {0, 0, 1920, 1080};
    if (playing()) def.launch = {{"autopilot", 1}};
    rt = MakeGameRuntime(def);
    video = &rt->AddSubsystem(std::make_unique<host::VideoSystem>(*rt));
    if (s == State::Menu || s == State::Credits) {
      rt->LoadSceneNow(s == State::Menu ? SceneIndex::menu : SceneIndex::credits);
      for (int i = 0; i < 120; ++i) rt->Frame(1.0 / 60);
      return;
    }
    rt->LoadSceneNow(SceneIndex::menu);
    rt->Frame(1.0 / 60);
    const bool fast = s != State::PlayingSlow;
    // The drifter in the night city (lost and paused runs too), or the slowest train in the forest.
    logic().StartLevel(fast ? 3 : 0, fast ? 2 : 0);
    StartRun();
    if (s == State::Lost) {
      logic().recorder().SetCause("bench");
      logic().Lose();
    }
    if (s == State::Paused) Press(host::Key::Escape);
    for (int i = 0; i < 30; ++i) rt->Frame(1.0 / 60);
  }
  ~Game() { rt.reset(); }
  Logic& logic() { return *Logic::Find(*rt); }
  bool playing() const { return state == State::PlayingSlow || state == State::PlayingFast; }

  /// Lets the scene load and pins the speed: the slow run never speeds up, the fast one starts past the cap.
  void StartRun() {
    rt->Frame(1.0 / 60);
    rt->Frame(1.0 / 60);
    if (state == State::PlayingSlow) logic().worldTime = 1e9f;
    else logic().clock().SetTime(1000);
    // The runtime does not drive the autopilot; Steer does, outside the measured frame.
    pilot = rt->FindObjectOfType<Autopilot>();
    if (pilot) pilot->SetEnabled(false);
  }
  /// The autopilot looks at the line and presses its keys for the next frame.
  void Steer() {
    if (pilot && playing()) pilot->Drive();
  }
  void Press(host::Key k) {
    host::InputEvent e;
    e.type = host::InputEvent::Type::KeyDown;
    e.key = k;
    rt->QueueEvent(e);
    rt->Frame(1.0 / 60);
    e.type = host::InputEvent::Type::KeyUp;
    rt->QueueEvent(e);
  }
  /// One frame as the benchmark measures it: the frame, and its draw list when asked.
  void Frame(bool drawList) {
    rt->Frame(1.0 / 60);
    if (drawList) video->Record();
  }
  /// True when a playing run crashed; it is then started anew (a scene load, not a game frame).
  bool Lost() {
    if (!playing() || logic().clock().state() != Logic::GameState::Lost) return false;
    rt->LoadScene(SceneIndex::game);
    StartRun();
    return true;
  }

  State state;
  std::unique_ptr<host::Runtime> rt;
  host::VideoSystem* video = nullptr;
  Autopilot* pilot = nullptr;
};

long ResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  return 0;
}

void BM_GameFrame(benchmark::State& state) {
  const auto which = static_cast<State>(state.range(0));
  const bool drawList = state.range(1) != 0;
  state.SetLabel(kStateNames[state.range(0)]);
  Game g(which);
  long lost = 0;
  for (auto _ : state) {
    g.Steer();
    const auto start = std::chrono::steady_clock::now();
    g.Frame(drawList);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    lost += g.Lost() ? 1 : 0;
  }
  state.counters["speedFactor"] = g.logic().GetSpeedFactor();
  state.counters["runsLost"] = static_cast<double>(lost);
  state.counters["objects"] = static_cast<double>(g.rt->objectCount());
  if (drawList) state.counters["drawn"] = static_cast<double>(g.video->recorder().drawn());
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"state", "drawList"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1);

// Half an hour of play at 60 frames a second, the fastest train at its top speed in the night
// city, the autopilot driving and starting a new run after a crash.
void BM_ThirtyMinuteSession(benchmark::State& state) {
  for (auto _ : state) {
    Game g(State::PlayingFast);
    constexpr int kMinute = 60 * 60;
    long lost = 0;
    auto play = [&](int frames) {
      for (int f = 0; f < frames; ++f) {
        g.Steer();
        g.Frame(false);
        lost += g.Lost() ? 1 : 0;
      }
    };
    play(kMinute);
    const double objectsAfterOne = static_cast<double>(g.rt->objectCount());
    // The session runs far faster than real time: let the songs asked for in the first minute
    // finish synthesising, or their samples would count as growth later on.
    g.rt->GetSubsystem<host::AudioSystem>()->library().WaitForRequested();
    const double rssAfterOne = static_cast<double>(ResidentBytes());
    play(9 * kMinute);
    const double rssAfterTen = static_cast<double>(ResidentBytes());
    play(20 * kMinute);
    using C = benchmark::Counter;
    state.counters["objects@1min"] = objectsAfterOne;
    state.counters["objects@30min"] = static_cast<double>(g.rt->objectCount());
    state.counters["rss@1min"] = C(rssAfterOne, C::kDefaults, C::kIs1024);
    state.counters["rss@10min"] = C(rssAfterTen, C::kDefaults, C::kIs1024);
    state.counters["rss@30min"] = C(static_cast<double>(ResidentBytes()), C::kDefaults, C::kIs1024);
    state.counters["runsLost"] = static_cast<double>(lost);
  }
}
BENCHMARK(BM_ThirtyMinuteSession)->Unit(benchmark::kMillisecond)->Iterations(1);

// The game's runtime up to a playing run: content, the first scenes, the sprite atlas once per
// process (later iterations find it built, as the game builds it once).
void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Game g(State::PlayingFast);
    benchmark::DoNotOptimize(g.rt->objectCount());
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
