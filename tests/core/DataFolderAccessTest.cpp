// A data folder changes only for the game that saves there: the folder's own write, copy and
// remove calls do nothing for a game another one holds the folder from, or one kept in memory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Host/Core/DataFolder.h"
#include "Host/Core/Log.h"
#include "tests/support/FolderSnapshot.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolderAccess, OnlyAGameThatSavesWritesCopiesOrRemovesItsFiles) {
  const fs::path dir = fs::temp_directory_path() / ("bogie-folder-access-" + std::to_string(::getpid()));
  const std::string store = (dir / host::DataFolder::kStore).string();
  const std::string replay = host::DataFolder::ReplayPath(dir.string(), "BOARD", 1000);
  const std::string fresh = host::DataFolder::ReplayPath(dir.string(), "BOARD", 2000);
  struct Call {
    const char* what;
    std::function<bool(host::DataFolder&)> call;
    std::set<std::string> changes;  ///< what it changes in a folder the game saves
  };
  const Call calls[] = {
      {"a write",
       [&](host::DataFolder& f) {
         std::string error;
         return f.Write(store, "bogie-drift store 1\ni musicOn 0\n", error);
       },
       {host::DataFolder::kStore}},
      {"a write that makes its folder",
       [&](host::DataFolder& f) {
         std::string error;
         return f.Write(fresh, "a new best", error, {}, true);
       },
       {"replays", "replays/BOARD-2000.replay"}},
      {"a copy kept aside",
       [&](host::DataFolder& f) {
         std::string error;
         return f.KeepCopy(store, store + ".damaged-20270101-000000", "what was read", error);
       },
       {"progress.store.damaged-20270101-000000"}},
      {"a removal", [&](host::DataFolder& f) { return f.Remove(replay); }, {"replays", "replays/BOARD-1000.replay"}},
  };
  struct Game {
    const char* what;
    bool heldElsewhere;  ///< another game holds the folder
    bool inMemory;       ///< the game keeps its data in memory only
  };
  for (const Game g : {Game{"the game that holds the folder", false, false},
                       Game{"a game another one holds it from", true, false},
                       Game{"a game that keeps its data in memory", false, true}}) {
    for (const Call& c : calls) {
      fs::remove_all(dir);
      fs::create_directories(dir / host::DataFolder::kReplays);
      std::ofstream(store) << "bogie-drift store 1\ni musicOn 1\n";
      std::ofstream(replay) << "a kept run";
      const auto other = g.heldElsewhere ? std::make_unique<host::DataFolderLock>(dir.string()) : nullptr;
      host::Log log;
      log.SetEcho(false);
      host::DataFolder folder(g.inMemory ? "" : dir.string(), log);
      const bool saves = !g.heldElsewhere && !g.inMemory;
      ASSERT_EQ(folder.saves() && !folder.path().empty(), saves) << g.what;
      const auto before = SnapshotOf(dir);
      EXPECT_EQ(c.call(folder), saves) << g.what << ": " << c.what;
      EXPECT_EQ(ChangedBetween(before, SnapshotOf(dir)), saves ? c.changes : std::set<std::string>{})
          << g.what << ": " << c.what;
    }
  }
  fs::remove_all(dir);
}

TEST(DataFolderAccess, AWriteThatFailedIsNotTriedAgainOnceItsFileIsRemoved) {
  const fs::path dir = fs::temp_directory_path() / ("bogie-folder-retry-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string last = (dir / host::DataFolder::kLastRunReplay).string();
  // A folder in the file's place: no rename replaces it, whoever runs this.
  fs::create_directories(fs::path(last) / "full");
  host::Log log;
  log.SetEcho(false);
  host::DataFolder folder(dir.string(), log);
  std::string error;
  ASSERT_FALSE(folder.Write(last, "a run", error));
  ASSERT_EQ(folder.waitingWrites(), 1u);
  folder.Remove(last);
  EXPECT_EQ(folder.waitingWrites(), 0u) << "a removed file's failed write came back with the next save";
  fs::remove_all(dir);
}

}  // namespace
