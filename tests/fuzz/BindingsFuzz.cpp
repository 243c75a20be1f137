// The player's bindings in the store: read as the game reads them at start-up, they keep the
// menu's rules whatever the store holds, and saved and read back they stay the same.

#include <cstdlib>

#include "Host/Core/Log.h"
#include "Host/Core/PersistentStore.h"
#include "Scripts/Controls/Bindings.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = (fuzz::Scratch() / "progress.store").string();
  fuzz::WriteFile(path, fuzz::Text(data, size));
  host::Log log;
  log.SetEcho(false);
  host::PersistentStore store(path, log);
  Bindings read;
  read.Load(store, log);
  if (!read.BrokenRule().empty()) std::abort();
  read.Save(store);
  Bindings again;
  again.Load(store, log);
  if (!(again == read)) std::abort();
  return 0;
}
