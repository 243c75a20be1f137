// What the menu costs: building its tall background when the scene starts, and a headless frame.

#include <benchmark/benchmark.h>

#include "Host/Audio/AudioComponents.h"
#include "Host/Audio/AudioSystem.h"
#include "Host/Core/Runtime.h"
#include "Host/Input/PointerDispatcher.h"
#include "Host/Physics/PhysicsComponents.h"
#include "Host/Video/VideoComponents.h"
#include "Host/Video/VideoContent.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/Tags.h"

namespace {

/// The real menu scene on a headless runtime (no drawing, no sound device).
struct Menu {
  Menu() {
    RegisterGameComponents();
    host::RegisterAudioComponents();
    host::RegisterPhysicsComponents();
    host::RegisterVideoComponents();
    rt.log().SetEcho(false);
    host::UseVideoContent(rt.contentDir());
    rt.AddSubsystem(std::make_unique<host::AudioSystem>(
        rt, host::AudioSystemDef{.folder = rt.contentDir() + "/Audio", .output = host::AudioOutput::Silent}));
    host::PointerDispatcher::Of(rt);
    rt.LoadSceneNow(SceneIndex::menu);
    for (int i = 0; i < 60; ++i) rt.Frame(1.0 / 60);
  }
  host::Runtime rt;
};

// Every tile of the 32-row pattern on every layer, on layers of its own, as the scene's start does.
void BuildMenuBackground(benchmark::State& state) {
  Menu m;
  host::GameObject* worlds = m.rt.FindWithTag(Tags::respawn);
  const MenuBackground* shipped = worlds ? worlds->GetComponent<MenuBackground>() : nullptr;
  if (!shipped) {
    state.SkipWithError("the menu scene has no world selector");
    return;
  }
  size_t made = 0;
  for (auto _ : state) {
    host::GameObject& o = m.rt.CreateObject("Selector");
    // Started here by hand only: a live one would be started again by the next frame and leave
    // a second background behind every time.
    o.SetActive(false);
    auto& selector = o.AddComponent<MenuBackground>();
    selector.patternTexture = shipped->patternTexture;
    const size_t before = m.rt.objectCount();
    selector.Start();
    made = m.rt.objectCount() - before;
    state.PauseTiming();
    for (const auto& a : selector.anchors)
      if (a) m.rt.Destroy(*a);
    m.rt.Destroy(o);
    m.rt.Frame(1.0 / 60);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(made);
}
BENCHMARK(BuildMenuBackground)->Unit(benchmark::kMillisecond);

// One frame of the menu at rest: every component's step, the pointer, physics; no drawing.
void MenuFrame(benchmark::State& state) {
  Menu m;
  for (auto _ : state) m.rt.Frame(1.0 / 60);
  state.counters["objects"] = static_cast<double>(m.rt.objectCount());
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
