// The persistent store: values survive, flushes are atomic, bad files give the defaults.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Host/Core/Log.h"
#include "Host/Core/PersistentStore.h"

namespace {

class Store : public ::testing::Test {
 protected:
  Store() {
    dir = std::filesystem::temp_directory_path() /
          ("bogie-store-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    path = (dir / "progress.store").string();
    log.SetEcho(false);
  }
  ~Store() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& text) { std::ofstream(path) << text; }

  std::filesystem::path dir;
  std::string path;
  host::Log log;
};

TEST_F(Store, ValuesSurviveAFlushAndReload) {
  {
    host::PersistentStore s(path, log);
    EXPECT_FALSE(s.HasKey("record"));
    EXPECT_EQ(s.GetInt("musicOn", 1), 1);
    s.SetInt("musicOn", 0);
    s.SetFloat("record", 83.4567f);
    s.SetInt("unlocked00", 1);
    ASSERT_TRUE(s.Flush());
  }
  host::PersistentStore s(path, log);
  EXPECT_EQ(s.GetInt("musicOn", 1), 0);
  EXPECT_EQ(s.GetFloat("record"), 83.4567f) << "floats come back to the bit";
  EXPECT_EQ(s.GetInt("record"), 83);
  EXPECT_TRUE(s.HasKey("unlocked00"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Store, AFlushInterruptedBeforeTheRenameKeepsTheOldValues) {
  {
    host::PersistentStore s(path, log);
    s.SetFloat("record", 10.5f);
    ASSERT_TRUE(s.Flush());
  }
  // A child process writes new values and dies between writing the temporary file and renaming it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    host::Log quiet;
    quiet.SetEcho(false);
    host::PersistentStore s(path, quiet);
    s.SetFloat("record", 99.0f);
    s.beforeReplace = [] { ::_exit(0); };
    s.Flush();
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child reached the point between write and rename";
  EXPECT_TRUE(std::filesystem::exists(path + ".tmp"));
  host::PersistentStore s(path, log);
  EXPECT_EQ(s.GetFloat("record"), 10.5f);
  EXPECT_TRUE(log.lines().empty());
  // The next flush goes through and replaces the leftover.
  s.SetFloat("record", 12.0f);
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(host::PersistentStore(path, log).GetFloat("record"), 12.0f);
}

TEST_F(Store, ACorruptFileGivesTheDefaultsAndOneWarning) {
  const std::string cases[] = {
      "garbage\x01\x02",
      "bogie-drift store 1\ni musicOn notanumber\n",
      "bogie-drift store 1\ni musicOn 1\nq what 3\n",
      "bogie-drift store 1\nf record\n",
      "bogie-drift store 1\ni big 99999999999\n",
  };
  for (const std::string& text : cases) {
    Write(text);
    host::Log l;
    l.SetEcho(false);
    host::PersistentStore s(path, l);
    EXPECT_FALSE(s.HasKey("musicOn")) << text;
    EXPECT_EQ(s.GetInt("musicOn", 1), 1);
    ASSERT_EQ(l.lines().size(), 1u) << text;
    EXPECT_NE(l.lines()[0].find(path), std::string::npos);
  }
}

TEST_F(Store, AFlushThatCannotWriteSaysSoAndKeepsTheValuesInMemory) {
  host::PersistentStore s((dir / "no-such-folder" / "progress.store").string(), log);
  s.SetInt("gameWon", 1);
  EXPECT_FALSE(s.Flush());
  EXPECT_EQ(s.GetInt("gameWon"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
