#include "App/GameSetup.h"

#include <ctime>
#include <memory>

#include "Host/Audio/AudioSystem.h"
#include "Scripts/SceneIndex.h"

bool GameRuntimeDef(const Options& options, const std::string& content, Backend& backend, host::RuntimeDef& def,
                    std::string& error) {
  def.contentDir = content;
  if (!backend.Prepare(options, def.screen, error)) return false;
  def.screen.isMobile = options.mobile;
  def.screen.inDevelopmentEnvironment = options.dev;
  def.openUrls = !options.headless;
  // Every run is recorded, so the player can watch it again and prove it.
  def.recordScene = SceneIndex::game;
  // Headless runs repeat exactly by default; a windowed game differs every time unless seeded.
  def.seed = options.seedGiven ? options.seed : options.headless ? 1 : static_cast<uint64_t>(std::time(nullptr));
  if (options.train >= 0) def.launch = {{"train", options.train}, {"world", options.world}};
  if (options.autopilot) def.launch["autopilot"] = 1;
  return true;
}

bool AttachGameSystems(host::Runtime& rt, const Options& options, Backend& backend, std::string& error) {
  // A machine without a sound device plays silently (the audio system says so once).
  rt.AddSubsystem(std::make_unique<host::AudioSystem>(
      rt, host::AudioSystemDef{.folder = rt.contentDir() + "/Audio",
                               .output = options.headless ? host::AudioOutput::Silent : host::AudioOutput::Speakers,
                               .capture = options.captureAudio}));
  return backend.Attach(rt, options, error);
}
