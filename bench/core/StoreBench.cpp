// What one save of the player's progress costs: the store written, synced and renamed into
// place on the disk the data folder is on. The game saves the moment progress changes, mid-run
// too, so this is a frame's hitch when a world or a train is unlocked.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Host/Core/Log.h"
#include "Host/Core/PersistentStore.h"

namespace {

// A folder beside the user's own data (the same disk), or the system's temporary one.
std::filesystem::path BenchFolder() {
  const char* home = std::getenv("HOME");
  std::filesystem::path base = home ? std::filesystem::path(home) / ".cache" : std::filesystem::temp_directory_path();
  std::filesystem::path dir = base / ("bogie-drift-store-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Saves of a store holding `range(0)` entries, as many as the game writes (32: its preferences,
// records, unlocks and controls), each save changing one value as an unlock does.
void BM_StoreFlush(benchmark::State& state) {
  const std::filesystem::path dir = BenchFolder();
  host::Log log;
  log.SetEcho(false);
  host::PersistentStore store((dir / "progress.store").string(), log);
  const auto entries = static_cast<int>(state.range(0));
  for (int i = 0; i < entries; ++i) store.SetInt("key" + std::to_string(i), i);
  int change = 0;
  for (auto _ : state) {
    store.SetInt("key0", ++change);
    if (!store.Flush()) state.SkipWithError("the store could not be saved");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFlush)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
