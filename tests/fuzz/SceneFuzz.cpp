// A scene, loaded into the game's runtime with every component class of the game.

#include <nlohmann/json.hpp>

#include "Host/Core/ContentError.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/GameRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json scene = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (scene.is_discarded()) return 0;  // not JSON: the reader says so before any scene code runs
  // One runtime for the whole run, as the game keeps one: each scene replaces the last.
  static const auto runtime = MakeGameRuntime({});
  try {
    runtime->LoadSceneFromJson(scene, "fuzz.json");
  } catch (const host::ContentError&) {
  }
  return 0;
}
