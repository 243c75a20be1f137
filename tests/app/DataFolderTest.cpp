// The data folder as the program finds it at start: what saves and faults left there before.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/GPGSIds.h"
#include "Host/Core/DataFolderLock.h"
#include "tests/support/FolderSnapshot.h"

namespace {

namespace fs = std::filesystem;

struct Started {
  int code = -1;
  std::string out;  ///< standard output and standard error together
};

// Starts the game on `dir` for one headless frame, as a launch that is quit at once.
Started Start(const fs::path& dir, const std::string& args = "--headless --frames 1") {
  const std::string cmd = std::string(BOGIE_BINARY) + " --data-dir " + dir.string() + " " + args + " 2>&1";
  Started r;
  FILE* p = ::popen(cmd.c_str(), "r");
  char block[4096];
  for (size_t n; (n = std::fread(block, 1, sizeof block, p)) > 0;) r.out.append(block, n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class DataFolder : public ::testing::Test {
 protected:
  DataFolder() {
    dir = fs::temp_directory_path() /
          ("bogie-data-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "replays");
  }
  ~DataFolder() override { fs::remove_all(dir); }
  /// Writes a new file at `file` (what was there goes: a damaged copy may be a link to it).
  void Put(const fs::path& file, const std::string& text = "half a save") const {
    fs::create_directories((dir / file).parent_path());
    fs::remove(dir / file);
    std::ofstream(dir / file, std::ios::binary) << text;
  }

  fs::path dir;
};

TEST_F(DataFolder, TheGameThatHoldsItRemovesTheTemporaryFilesOfSavesCutShortAndNothingElse) {
  // What a save killed between its write and its rename leaves, beside each file the game saves.
  const std::vector<fs::path> leftovers = {"progress.store.tmp-Ab12Cd", "game-service.data.tmp-zzzzzz",
                                           "last-run.replay.tmp-000000", "replays/LB-1000.replay.tmp-q1W2e3"};
  // Names that only look alike, and what is no file: the player's, or no save's.
  const std::vector<fs::path> others = {"progress.store.tmp-Ab12C",  "progress.store.tmp-Ab12Cde",
                                        "progress.store.tmp-Ab_2Cd", ".tmp-Ab12Cd",
                                        "notes.tmp-Ab12Cd.txt",      "folder.tmp-Ab12Cd/inside",
                                        "progress.store.damaged-20270101-000000"};
  const fs::path outside = dir.string() + "-outside";
  struct Case {
    const char* what;
    bool heldElsewhere;  ///< another game holds the folder, with a save of its own under way
  };
  for (const Case c : {Case{"held elsewhere", true}, Case{"free", false}}) {
    for (const fs::path& f : leftovers) Put(f);
    for (const fs::path& f : others) Put(f);
    Put(outside, "the player's");
    fs::create_symlink(outside, dir / "link.tmp-Ab12Cd");
    const auto other = c.heldElsewhere ? std::make_unique<host::DataFolderLock>(dir.string()) : nullptr;
    ASSERT_TRUE(!other || other->held()) << c.what;

    const Started run = Start(dir);
    ASSERT_EQ(run.code, 0) << c.what << "\n" << run.out;
    EXPECT_EQ(run.out.find("removed 4 temporary files") != std::string::npos, !c.heldElsewhere) << c.what << "\n" << run.out;
    for (const fs::path& f : leftovers) EXPECT_EQ(fs::exists(dir / f), c.heldElsewhere) << c.what << ": " << f;
    for (const fs::path& f : others) EXPECT_TRUE(fs::exists(dir / f)) << c.what << ": " << f;
    EXPECT_TRUE(fs::is_symlink(dir / "link.tmp-Ab12Cd")) << c.what;
    EXPECT_TRUE(fs::exists(outside)) << c.what;
    fs::remove(dir / "link.tmp-Ab12Cd");
    fs::remove(outside);
  }
}

TEST_F(DataFolder, ADamageIsKeptAsideOnceAndOnlyTheLatestFewCopiesStay) {
  const std::string store = "progress.store", service = "game-service.data";
  const std::string badStore = "bogie-drift store 1\ni musicOn notanumber\n", badService = "score BDRIFT\n";
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> launches;  ///< the file's contents before each launch
    int olderCopies;                    ///< copies of other damages kept before, older than any launch
    size_t copies;                      ///< copies kept in the end
  };
  const Case cases[] = {
      // The service saves its file only with a report, so the damage stays from launch to launch.
      {"the service's data left damaged", service, {badService, badService, badService}, 0, 1},
      {"the store damaged the same way again", store, {badStore, badStore, badStore}, 0, 1},
      {"another damage", service, {badService, badService + "progress\n"}, 0, 2},
      {"a damage beside the most copies kept", service, {badService}, 5, 5},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int i = 0; i < c.olderCopies; ++i)
      Put(c.file + ".damaged-2020010" + std::to_string(i + 1) + "-120000", "an older damage " + std::to_string(i));
    for (const std::string& contents : c.launches) {
      Put(c.file, contents);
      const Started run = Start(dir);
      ASSERT_EQ(run.code, 0) << c.what << "\n" << run.out;
      EXPECT_NE(run.out.find("is damaged"), std::string::npos) << c.what << "\n" << run.out;
    }
    std::vector<std::string> copies;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind(c.file + ".damaged-", 0) == 0) copies.push_back(e.path().filename().string());
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies.size(), c.copies) << c.what;
    if (copies.empty()) continue;
    std::ifstream newest(dir / copies.back(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(newest), {}), c.launches.back()) << c.what;
    if (c.olderCopies) {
      EXPECT_EQ(copies.front(), c.file + ".damaged-20200102-120000") << c.what << ": the oldest goes";
    }
  }
}

TEST_F(DataFolder, AReplaysFolderThatIsALinkIsNeitherWrittenNorEmptiedThroughIt) {
  // The player's own folder elsewhere, with files named as best times' replays; the data folder's
  // leaderboard lists ten entries so short that the run below pushes the shortest out.
  const fs::path outside = dir.string() + "-outside";
  fs::remove_all(outside);
  fs::create_directories(outside);
  const std::string board = GPGSIds::leaderboard_steam_locomotive;
  std::string service;
  std::set<std::string> theirs;
  for (int ms = 1; ms <= 10; ++ms) {
    service += "score " + board + " " + std::to_string(ms) + " 0\n";
    theirs.insert(board + "-" + std::to_string(ms) + ".replay");
    std::ofstream(outside / (board + "-" + std::to_string(ms) + ".replay")) << "the player's";
  }
  Put("game-service.data", service);
  fs::remove_all(dir / "replays");
  fs::create_symlink(outside, dir / "replays");
  // The steam locomotive in the night city: from an empty store, a best time within a few seconds.
  const Started run = Start(dir, "--headless --train 1 --world 3 --frames 3000");
  ASSERT_EQ(run.code, 0) << run.out;
  std::ifstream kept(dir / "game-service.data");
  ASSERT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}).find("score " + board + " 1 0\n"), std::string::npos)
      << "the run's best time pushes the shortest entry out\n" << run.out;
  std::set<std::string> there;
  for (const auto& e : fs::directory_iterator(outside)) there.insert(e.path().filename().string());
  EXPECT_EQ(there, theirs) << "a replay was written or removed through the link\n" << run.out;
  EXPECT_TRUE(fs::is_symlink(dir / "replays"));
  EXPECT_TRUE(fs::exists(dir / "last-run.replay")) << "the last run's replay is kept all the same";
  EXPECT_NE(run.out.find(dir.string() + "/replays is a link"), std::string::npos) << run.out;
  fs::remove_all(outside);
}

}  // namespace

namespace {

TEST_F(DataFolder, AGameThatDoesNotSaveWritesReplacesAndRemovesNothingInItThroughAnyWriter) {
  // The steam locomotive's board holds ten entries so short that any run pushes the shortest out,
  // each with its kept replay; the store has no best time yet, so the run below sets one.
  const std::string board = GPGSIds::leaderboard_steam_locomotive;
  std::string service;
  for (int ms = 1; ms <= 10; ++ms) service += "score " + board + " " + std::to_string(ms) + " 0\n";
  const auto click = [](int frame, const char* at) {
    return std::to_string(frame) + " pointer-down " + at + "\n" + std::to_string(frame + 1) + " pointer-up\n";
  };
  struct Case {
    const char* what;
    std::string args;
    std::string input;                        ///< the input script
    std::vector<std::pair<std::string, std::string>> put;  ///< files put in the folder for this case
    std::vector<std::string> changes;         ///< what a game that saves changes with it
  };
  const Case cases[] = {
      // The splash hands over at 2 s and two presses skip the comic; then the music and sound switches.
      {"the preferences switched in the menu", "--headless --frames 450",
       "200 key Space\n230 key Space\n" + click(300, "0.759 0.932") + click(330, "0.826 0.932"), {}, {"progress.store"}},
      {"a key rebound in the controls panel", "--headless --scene 2 --frames 300",
       click(10, "0.5 0.06") + click(40, "0.507 0.266") + "70 key O\n" + click(100, "0.628 0.883"), {}, {"progress.store"}},
      // The run's best time is kept in the store, its score by the service, its replay as the last
      // run's and as its entry's, and the entry pushed out takes its replay with it.
      {"a best time that keeps a replay and drops one", "--headless --train 1 --world 3 --frames 3000", "", {},
       {"progress.store", "game-service.data", "last-run.replay", "replays/" + board + "-1.replay"}},
      {"a damaged store kept aside", "--headless --frames 1", "", {{"progress.store", "no store at all"}},
       {"progress.store.damaged-"}},
      {"the temporary file of a save cut short", "--headless --frames 1", "",
       {{"game-service.data.tmp-Ab12Cd", "half a save"}}, {"game-service.data.tmp-Ab12Cd"}},
  };
  const fs::path script = dir.string() + ".input";
  for (const Case& c : cases) {
    std::ofstream(script) << c.input;
    const auto prepare = [&] {
      fs::remove_all(dir);
      fs::create_directories(dir / "replays");
      Put("progress.store", "bogie-drift store 1\ni musicOn 1\ni soundOn 1\n");
      Put("game-service.data", service);
      for (int ms = 1; ms <= 10; ++ms) Put("replays/" + board + "-" + std::to_string(ms) + ".replay", "a kept run");
      for (const auto& [file, text] : c.put) Put(file, text);
    };
    const std::string args = c.args + " --input " + script.string();

    prepare();
    {
      const host::DataFolderLock other(dir.string());
      ASSERT_TRUE(other.held()) << c.what;
      const auto before = SnapshotOf(dir);
      const Started run = Start(dir, args);
      ASSERT_EQ(run.code, 0) << c.what << "\n" << run.out;
      ASSERT_NE(run.out.find("this game plays without saving"), std::string::npos) << c.what << "\n" << run.out;
      EXPECT_EQ(ChangedBetween(before, SnapshotOf(dir)), std::set<std::string>{})
          << c.what << ": a game that does not save changed these\n" << run.out;
    }

    // The same game where it saves: what it would have changed.
    prepare();
    const auto before = SnapshotOf(dir);
    const Started run = Start(dir, args);
    ASSERT_EQ(run.code, 0) << c.what << "\n" << run.out;
    const std::set<std::string> changed = ChangedBetween(before, SnapshotOf(dir));
    for (const std::string& file : c.changes)
      EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const std::string& f) { return f.starts_with(file); }))
          << c.what << ": a game that saves leaves " << file << " as it was, so the case shows nothing\n" << run.out;
  }
  fs::remove(script);
}

}  // namespace
