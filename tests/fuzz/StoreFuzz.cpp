// The progress store: read as the game reads it at start-up, then saved and read back.

#include "Host/Core/Log.h"
#include "Host/Core/PersistentStore.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = (fuzz::Scratch() / "progress.store").string();
  fuzz::WriteFile(path, fuzz::Text(data, size));
  host::Log log;
  log.SetEcho(false);
  host::PersistentStore store(path, log);
  for (const char* key : {"musicOn", "record0", "unlocked00"}) {
    store.SetInt(key, store.GetInt(key) + 1);
    store.SetFloat(key, store.GetFloat(key));
  }
  store.Flush();
  host::PersistentStore again(path, log);
  return 0;
}
