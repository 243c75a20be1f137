// level-preview [--train T] [--world W] [--frames N] [--seed S] [--size WxH] [--view HALF_HEIGHT] OUT.png
// Lays the line the game would lay for a train and world, on the real preset library and
// background, drives the camera along it at the train's speed and writes the last frame as PNG.

#include <cstdio>
#include <fstream>
#include <string>

#include "Host/Audio/AudioSystem.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Host/Video/VideoSystem.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Level/LevelGeneratorMatrix.h"

namespace {

// Returns the exit code for a bad command line, so main can return the call itself.
int Usage() {
  std::fprintf(stderr, "usage: level-preview [--train 0-2] [--world 0-3] [--frames N] [--seed S] [--size WxH] [--view HALF_HEIGHT] OUT.png\n");
  return 2;
}

bool Int(const char* text, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // The whole text must be a number: for "12x" the end pointer stops at the x and the value is
  // refused. `out` changes only on success.
  if (!end || *end || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// The world y of the line where the camera stands: the preset whose span holds the camera's x.
float LineHeightAt(const host::GameObject& level, float x, float fallback) {
  for (const host::Transform* c : level.transform().children()) {
    const RailPreset* p = c->gameObject().GetComponent<RailPreset>();
    // Children already marked as destroyed may still hang below the level and must not set the
    // height.
    if (!p || c->gameObject().destroyed()) continue;
    const float left = c->position().x, right = p->ReferenceX();
    // The first match in child order wins. One unit past the right end still counts, so a preset
    // from 10 to 20 also serves a camera at 20.5. The height is that of the preset's first exit.
    if (x >= left && x <= right + 1) return p->exits.empty() ? fallback : p->exits[0].gameObject->transform().position().y;
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  int train = 0, world = 0, frames = 900, seed = 1, width = 1280, height = 720, view = 14;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--train" && hasValue) {
      if (!Int(argv[++i], 0, 2, train)) return Usage();
    } else if (a == "--world" && hasValue) {
      if (!Int(argv[++i], 0, 3, world)) return Usage();
    } else if (a == "--frames" && hasValue) {
      if (!Int(argv[++i], 1, 100000, frames)) return Usage();
    } else if (a == "--seed" && hasValue) {
      if (!Int(argv[++i], 0, 1 << 30, seed)) return Usage();
    } else if (a == "--view" && hasValue) {
      if (!Int(argv[++i], 2, 200, view)) return Usage();
    } else if (a == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 16 || height < 16) return Usage();
    } else if (!a.empty() && a[0] != '-' && out.empty()) {
      out = a;
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();

  host::RegisterHostComponents();
  RegisterGameComponents();
  host::RuntimeDef def;
  def.seed = static_cast<uint64_t>(seed);
  def.screen.width = width;
  def.screen.height = height;
  def.screen.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  try {
    host::Runtime rt(def);
    rt.log().SetEcho(false);
    rt.AddSubsystem(std::make_unique<host::AudioSystem>(
        rt, host::AudioSystemDef{.folder = rt.contentDir() + "/Audio", .output = host::AudioOutput::Silent}));
    rt.AddSubsystem(std::make_unique<host::VideoSystem>(rt));
    const std::string file = BOGIE_PREVIEW_SCENE;
    std::ifstream in(file);
    rt.LoadSceneFromJson(nlohmann::json::parse(in), file);
    Logic& logic = *Logic::Find(rt);
    logic.SwitchMode(train);
    logic.clock().SetWorld(world);
    logic.clock().SetSelectedWorld(world);
    logic.clock().SetTime(logic.worldTime * static_cast<float>(world));
    host::GameObject& level = *rt.FindWithTag("Level");
    level.GetComponent<LevelGeneratorMatrix>()->Reset();
    host::Camera& camera = *host::Camera::main(rt);
    camera.orthographicSize = static_cast<float>(view);
    const float speed = 6 * logic.GetSpeedFactor();
    float y = 0;
    for (int f = 0; f < frames; ++f) {
      const host::Vec3 p = camera.transform().position();
      y += (LineHeightAt(level, p.x, y) - y) * 0.05f;
      camera.transform().SetPosition({p.x + speed / 60, y, p.z});
      rt.Frame(1.0 / 60);
    }
    std::string error;
    if (!rt.GetSubsystem<host::VideoSystem>()->Screenshot(out, error)) {
      std::fprintf(stderr, "level-preview: %s\n", error.c_str());
      return 1;
    }
  } catch (const host::ContentError& e) {
    std::fprintf(stderr, "level-preview: %s\n", e.what());
    return 1;
  } catch (const nlohmann::json::exception& e) {
    std::fprintf(stderr, "level-preview: %s: %s\n", BOGIE_PREVIEW_SCENE, e.what());
    return 1;
  }
  return 0;
}
