// What the menu costs: building its tall background when the scene starts, and a headless frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "Host/Core/Runtime.h"
#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/Tags.h"
#include "tests/support/GameRuntime.h"

namespace {

/// The real menu scene on the headless game's runtime (no drawing, no sound device).
struct Menu {
  Menu() : rt(MakeGameRuntime({})) {
    rt->LoadSceneNow(SceneIndex::menu);
    for (int i = 0; i < 60; ++i) rt->Frame(1.0 / 60);
  }
  ~Menu() { rt.reset(); }
  std::unique_ptr<host::Runtime> rt;
};

// Every tile of the 32-row pattern on every layer, on layers of its own, as the scene's start does.
void BuildMenuBackground(benchmark::State& state) {
  Menu m;
  host::GameObject* worlds = m.rt->FindWithTag(Tags::respawn);
  const MenuBackground* shipped = worlds ? worlds->GetComponent<MenuBackground>() : nullptr;
  if (!shipped) {
    state.SkipWithError("the menu scene has no world selector");
    return;
  }
  size_t made = 0;
  for (auto _ : state) {
    host::GameObject& o = m.rt->CreateObject("Selector");
    // Started here by hand only: a live one would be started again by the next frame and leave
    // a second background behind every time.
    o.SetActive(false);
    auto& selector = o.AddComponent<MenuBackground>();
    selector.patternTexture = shipped->patternTexture;
    const size_t before = m.rt->objectCount();
    selector.Start();
    made = m.rt->objectCount() - before;
    state.PauseTiming();
    for (const auto& a : selector.anchors)
      if (a) m.rt->Destroy(*a);
    m.rt->Destroy(o);
    m.rt->Frame(1.0 / 60);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(made);
}
BENCHMARK(BuildMenuBackground)->Unit(benchmark::kMillisecond);

// One frame of the menu at rest: every component's step, the pointer, physics; no drawing.
void MenuFrame(benchmark::State& state) {
  Menu m;
  for (auto _ : state) m.rt->Frame(1.0 / 60);
  state.counters["objects"] = static_cast<double>(m.rt->objectCount());
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
