// A template, loaded by name from a content folder of its own, with the game's sprites.

#include "Host/Core/ContentAssets.h"
#include "Host/Core/ContentError.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/GameRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = fuzz::Scratch();
  static const auto runtime = [] {
    host::RuntimeDef def;
    def.contentDir = dir.string();
    auto made = MakeGameRuntime(def, BOGIE_CONTENT_DIR "/Audio");
    host::UseContent(*made, BOGIE_CONTENT_DIR);
    return made;
  }();
  // A fresh name each time: the runtime keeps every template it loaded.
  static int count = 0;
  const std::string name = "fuzz" + std::to_string(count++);
  fuzz::WriteFile(dir / "Templates" / (name + ".json"), fuzz::Text(data, size));
  try {
    runtime->LoadTemplate(name);
  } catch (const host::ContentError&) {
  }
  std::filesystem::remove(dir / "Templates" / (name + ".json"));
  return 0;
}
