// The cost of the frame loop per component, and of copying and destroying templates.

#include <benchmark/benchmark.h>

#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"

namespace {

/// Does a little work every frame, as a typical component does.
class Ticker : public host::Component {
  BOGIE_COMPONENT(Ticker)
 public:
  float phase = 0;
  void Update() override { phase += 0.5f; }
};

/// No per-frame calls at all.
class Idle : public host::Component {
  BOGIE_COMPONENT(Idle)
 public:
  float value = 0;
  void Fields(host::FieldVisitor& f) override { f("value", value); }
};

/// A component with references inside its template, as the game's presets have.
class Linked : public host::Component {
  BOGIE_COMPONENT(Linked)
 public:
  host::Ref<host::GameObject> next;
  host::Ref<Linked> peer;
  float speed = 1;
  int kind = 0;
  void Fields(host::FieldVisitor& f) override {
    f("next", next);
    f("peer", peer);
    f("speed", speed);
    f("kind", kind);
  }
};

host::RuntimeDef BareDef() {
  host::RuntimeDef def;
  def.contentDir = "/nonexistent";  // no scene list: the benchmark builds its own objects
  return def;
}

// Frame time with N objects whose component has an Update; the counter is time per call.
void BM_FrameWithUpdates(benchmark::State& state) {
  host::Runtime rt(BareDef());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) rt.CreateObject("t").AddComponent<Ticker>();
  rt.Frame(0.001);
  for (auto _ : state) rt.Frame(0.001);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdates)->Arg(5000);

// The same frame with N objects whose component has no per-frame call: should cost nothing per object.
void BM_FrameWithoutUpdates(benchmark::State& state) {
  host::Runtime rt(BareDef());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) rt.CreateObject("i").AddComponent<Idle>();
  rt.Frame(0.001);
  for (auto _ : state) rt.Frame(0.001);
}
BENCHMARK(BM_FrameWithoutUpdates)->Arg(0)->Arg(5000);

// Instantiating and destroying a 20-object template (a preset-sized tree).
void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
  host::Runtime rt(BareDef());
  auto tree = rt.MakeDormant("Preset");
  std::vector<std::unique_ptr<host::GameObject>> keep;
  host::GameObject* root = tree.get();
  root->AddComponent<Idle>();
  std::vector<host::GameObject*> all{root};
  for (int i = 1; i < 20; ++i) {
    keep.push_back(rt.MakeDormant("Rail" + std::to_string(i)));
    host::GameObject* o = keep.back().get();
    o->transform().SetParent(&all[static_cast<size_t>(i - 1) / 3]->transform(), false);
    o->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    all.push_back(o);
  }
  for (size_t i = 1; i < all.size(); ++i) {
    Linked& l = all[i]->AddComponent<Linked>();
    l.next = all[(i + 1) % all.size()];
  }
  for (size_t i = 1; i < all.size(); ++i) all[i]->GetComponent<Linked>()->peer = all[i % 19 + 1]->GetComponent<Linked>();
  for (auto _ : state) {
    host::GameObject* copy = rt.Instantiate(*root);
    rt.Destroy(*copy);
    rt.Frame(0.0);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
