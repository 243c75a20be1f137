// The local game service's data, read as the game reads it with the shipped configuration.

#include "Host/Core/Runtime.h"
#include "Host/Service/GameService.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = fuzz::Scratch();
  fuzz::WriteFile(dir / "game-service.data", fuzz::Text(data, size));
  host::RuntimeDef def;
  def.dataDir = dir.string();
  host::Runtime runtime(def);
  runtime.log().SetEcho(false);
  host::GameService::Of(runtime);
  return 0;
}
