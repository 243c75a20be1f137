// One frame of 5,000 atlas sprites seen as the game sees them: the background's 4,160 tiles on
// four moving layers (each with its CullingGrid, as the game's) and 840 others spread over the
// same ground, under the game's camera on a full-HD screen, so that 3-10% of them are in view.
// BM_SpriteFrame is our cost to find, transform, sort and batch what is seen (the moved layers'
// tiles in view are recomputed in it); BM_BareQuadLoop writes as many quads as that frame draws
// into one vertex array and is the floor to compare against; BM_Rasterise is SDL's software
// renderer drawing the recorded frame, measured apart.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Host/Video/CullingGrid.h"
#include "Host/Video/SpriteAtlas.h"
#include "Host/Video/SpriteRenderer.h"
#include "Host/Video/VideoSystem.h"

namespace {

constexpr int kColumns = 40, kRows = 26, kLayers = 4, kOthers = 840;

struct Scene {
  std::unique_ptr<host::Runtime> rt;
  host::VideoSystem* video = nullptr;
  std::vector<host::Transform*> layers;

  Scene() {
    host::RegisterHostComponents();
    host::RuntimeDef def;
    def.screen.width = 1920;
    def.screen.height = 1080;
    rt = std::make_unique<host::Runtime>(def);
    video = &rt->AddSubsystem(std::make_unique<host::VideoSystem>(*rt));
    auto& cam = rt->CreateObject("Main Camera").AddComponent<host::Camera>();
    cam.transform().SetPosition({40, 22, -10});
    cam.orthographicSize = 6.75f;  // the game's: 24 x 13.5 units of the 90 x 47 grid
    const host::Asset<host::Sprite> tile = host::AssetLibrary<host::Sprite>::Get(*rt, "test-tile");
    const host::Asset<host::Sprite> bogie = host::AssetLibrary<host::Sprite>::Get(*rt, "test-bogie");
    for (int l = 0; l < kLayers; ++l) {
      host::Transform& layer = rt->CreateObject("parallax" + std::to_string(l)).transform();
      layer.SetLocalScale({2.25f, 1.8125f, 1});
      layer.gameObject().AddComponent<host::CullingGrid>().reach = 1.5f;
      layers.push_back(&layer);
      for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
          auto& r = rt->CreateObject("tile", &layer).AddComponent<host::SpriteRenderer>();
          r.transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(l)});
          r.transform().SetLocalScale({1 / 2.25f, 1 / 1.8125f, 1});
          if ((x + y) % 2) r.transform().SetLocalRotation(180);
          r.sprite = tile;
          r.SetSortingLayerName("Background");
        }
    }
    for (int i = 0; i < kOthers; ++i) {
      auto& r = rt->CreateObject("other").AddComponent<host::SpriteRenderer>();
      r.transform().SetPosition({static_cast<float>(i % 42) * 4.5f - 50, static_cast<float>(i / 42) * 2.4f, 0});
      r.transform().SetRotation(static_cast<float>(i * 7 % 360));
      r.sprite = bogie;
      r.sortingOrder = i % 3;
    }
  }
  /// Slides the layers apart by up to 0.2 units a step a layer, as the parallax does.
  void Move(float t) {
    for (size_t l = 0; l < layers.size(); ++l) layers[l]->SetLocalPosition({-t * 0.2f * static_cast<float>(l + 1), 0, 0});
  }
};

void BM_SpriteFrame(benchmark::State& state) {
  Scene scene;
  float t = 0;
  for (auto _ : state) {
    scene.Move(t);
    t = t > 10 ? 0 : t + 0.01f;
    scene.video->Record();
    benchmark::DoNotOptimize(scene.video->lastFrame().vertices().data());
  }
  state.counters["drawn"] = static_cast<double>(scene.video->recorder().drawn());
  state.counters["culled"] = static_cast<double>(scene.video->recorder().culled());
  state.counters["inView%"] = 100.0 * static_cast<double>(scene.video->recorder().drawn()) / (kColumns * kRows * kLayers + kOthers);
  state.counters["calls"] = scene.video->lastFrame().geometryCalls();
}
BENCHMARK(BM_SpriteFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the layers standing still: no world matrices to recompute, so what is left
// is culling, sorting and batching alone.
void BM_SpriteFrameStill(benchmark::State& state) {
  Scene scene;
  scene.Move(3);
  for (auto _ : state) {
    scene.video->Record();
    benchmark::DoNotOptimize(scene.video->lastFrame().vertices().data());
  }
  state.counters["drawn"] = static_cast<double>(scene.video->recorder().drawn());
}
BENCHMARK(BM_SpriteFrameStill)->Unit(benchmark::kMicrosecond);

void BM_BareQuadLoop(benchmark::State& state) {
  size_t drawn = 0;
  {
    Scene scene;
    scene.Move(0);
    scene.video->Record();
    drawn = scene.video->recorder().drawn();
  }
  const host::SpriteAtlas& atlas = host::SpriteAtlas::ForContent(BOGIE_CONTENT_DIR);
  const host::Sprite& s = *atlas.FindSprite("test-tile");
  std::vector<SDL_FPoint> at(drawn);
  for (size_t i = 0; i < at.size(); ++i) at[i] = {static_cast<float>(i % 97) * 20, static_cast<float>(i / 97) * 10};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (auto _ : state) {
    vertices.clear();
    indices.clear();
    for (const SDL_FPoint& p : at) {
      const int base = static_cast<int>(vertices.size());
      const SDL_Color c{255, 255, 255, 255};
      vertices.push_back({{p.x, p.y}, c, {s.u0, s.v0}});
      vertices.push_back({{p.x + 36, p.y}, c, {s.u1, s.v0}});
      vertices.push_back({{p.x + 36, p.y + 29}, c, {s.u1, s.v1}});
      vertices.push_back({{p.x, p.y + 29}, c, {s.u0, s.v1}});
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(indices.data());
  }
  state.counters["quads"] = static_cast<double>(drawn);
}
BENCHMARK(BM_BareQuadLoop)->Unit(benchmark::kMicrosecond);

void BM_Rasterise(benchmark::State& state) {
  Scene scene;
  scene.video->Record();
  std::string error;
  for (auto _ : state) {
    SDL_Surface* s = scene.video->Capture(error);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}
BENCHMARK(BM_Rasterise)->Unit(benchmark::kMillisecond);

}  // namespace
