#pragma once
// The runtime as the headless game has it, for tests that run real scenes: every component class
// registered, sprites and fonts from the content folder, audio on the null device.

#include <memory>
#include <string>

#include "Host/Audio/AudioSystem.h"
#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Input/Navigation.h"
#include "Host/Input/PointerDispatcher.h"
#include "Scripts/Achievements.h"
#include "Scripts/Control.h"
#include "Scripts/GameComponents.h"
#include "Scripts/SceneIndex.h"
#include "Scripts/Menus/PanelResizeSafeArea.h"
#include "Scripts/SocialPlatforms.h"

/// A quiet runtime on `def` as a fresh launch has it, recording the runs of the game
/// scene unless `def` names another; songs and sounds come from `audioFolder` (the content's own
/// when empty).
inline std::unique_ptr<host::Runtime> MakeGameRuntime(host::RuntimeDef def, std::string audioFolder = {}) {
  if (def.recordScene < 0) def.recordScene = SceneIndex::game;
  RegisterGameComponents();
  host::RegisterHostComponents();
  auto rt = std::make_unique<host::Runtime>(def);
  rt->log().SetEcho(false);
  if (audioFolder.empty()) audioFolder = rt->contentDir() + "/Audio";
  rt->AddSubsystem(std::make_unique<host::AudioSystem>(
      *rt, host::AudioSystemDef{.folder = audioFolder, .output = host::AudioOutput::Silent}));
  // Presses, drags and hovers reach the colliders under the pointer, as in the headless game.
  host::PointerDispatcher::Of(*rt);
  // Keys and a pad move the focus over the screens' controls, as in the game.
  host::Navigation::Of(*rt);
  return rt;
}
