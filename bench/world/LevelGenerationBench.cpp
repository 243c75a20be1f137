// Cost of laying the line: a frame in which the camera has moved a preset's length, so the
// generator lays the next presets from the shipped library and the oldest ones are removed.

#include <benchmark/benchmark.h>

#include <fstream>

#include "Host/Audio/AudioSystem.h"
#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/Tags.h"
#include "Scripts/World/Level/LevelGeneratorMatrix.h"

namespace {

void LayLine(benchmark::State& state) {
  host::RegisterHostComponents();
  RegisterGameComponents();
  host::Runtime rt;
  rt.log().SetEcho(false);
  rt.AddSubsystem(std::make_unique<host::AudioSystem>(
      rt, host::AudioSystemDef{.folder = rt.contentDir() + "/Audio", .output = host::AudioOutput::Silent}));
  const std::string file = BOGIE_CONTENT_DIR "/../tools/level-preview/preview.json";
  std::ifstream in(file);
  rt.LoadSceneFromJson(nlohmann::json::parse(in), file);
  Logic::Find(rt)->SwitchMode(static_cast<int>(state.range(0)));
  rt.FindWithTag(Tags::level)->GetComponent<LevelGeneratorMatrix>()->Reset();
  host::Transform& camera = host::Camera::main(rt)->transform();
  const size_t before = rt.objectCount();
  for (auto _ : state) {
    const host::Vec3 p = camera.position();
    camera.SetPosition({p.x + 12, p.y, p.z});
    rt.Frame(1.0 / 60);
  }
  state.counters["objects"] = static_cast<double>(rt.objectCount() - before);
}
BENCHMARK(LayLine)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
