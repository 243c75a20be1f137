// The data folder as the program finds it at start: what saves and faults left there before.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Host/Core/DataFolderLock.h"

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
  void Put(const fs::path& file, const std::string& text = "half a save") const {
    fs::create_directories((dir / file).parent_path());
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

}  // namespace
