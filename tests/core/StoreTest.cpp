// The persistent store: values survive, flushes are atomic, and no fault of the file or the disk
// loses the player's progress.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Host/Core/Log.h"
#include "Host/Core/PersistentStore.h"
#include "Host/Core/Runtime.h"

namespace {

// Gives each test its own folder, named after the process and the test, so that tests running at
// the same time do not see each other's files.
class Store : public ::testing::Test {
 protected:
  Store() {
    dir = std::filesystem::temp_directory_path() /
          ("bogie-store-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind by a run that died may have the same name, and its files would upset
    // the counts of temporary and damaged files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    path = (dir / "progress.store").string();
    log.SetEcho(false);
  }
  ~Store() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }
  // Reads in binary, so that comparisons with the written text are byte for byte.
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// The files of the folder whose names start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    return found;
  }

  std::filesystem::path dir;
  std::string path;
  // The stores report their warnings here. Being a member, it outlives the stores a test declares
  // in its body.
  host::Log log;
};

TEST_F(Store, ValuesSurviveAFlushAndReload) {
  {
    // This store is gone at the end of the block, so the values checked after it can come only
    // from the file.
    host::PersistentStore s(path, log);
    EXPECT_FALSE(s.HasKey("record"));
    EXPECT_EQ(s.GetInt("musicOn", 1), 1);
    s.SetInt("musicOn", 0);
    s.SetFloat("record", 83.4567f);
    // 3e9 is a valid float but lies above the largest int, 2147483647. It is saved as it is, and
    // only GetInt falls back to its default.
    s.SetFloat("huge", 3e9f);
    s.SetInt("unlocked00", 1);
    s.SetFloat("unlocked01", std::nanf(""));
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(log.lines().size(), 1u) << "a number that is not finite is refused, with a warning";
  }
  host::PersistentStore s(path, log);
  EXPECT_EQ(s.GetInt("musicOn", 1), 0);
  EXPECT_EQ(s.GetFloat("record"), 83.4567f) << "floats come back to the bit";
  EXPECT_EQ(s.GetInt("record"), 83);
  EXPECT_EQ(s.GetInt("huge", 7), 7) << "a float beyond the ints gives the fallback";
  EXPECT_TRUE(s.HasKey("unlocked00"));
  EXPECT_FALSE(s.HasKey("unlocked01"));
  // Still the one warning from the refused number: the reload found nothing to complain about.
  EXPECT_EQ(log.lines().size(), 1u);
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
    // The hook runs after the temporary file is written and before the rename. _exit ends the
    // child without running destructors, so the fixture's cleanup does not delete the folder the
    // parent still uses. Code 0 tells the parent this point was reached; if Flush returns instead,
    // the child ends with 1.
    s.beforeReplace = [] { ::_exit(0); };
    s.Flush();
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child reached the point between write and rename";
  // The leftover proves that the child really wrote its file, so the old value below survived an
  // interrupted save and not one that never began.
  EXPECT_EQ(FilesStartingWith("progress.store.tmp").size(), 1u);
  host::PersistentStore s(path, log);
  EXPECT_EQ(s.GetFloat("record"), 10.5f);
  EXPECT_TRUE(log.lines().empty());
  // The next flush goes through beside the leftover.
  s.SetFloat("record", 12.0f);
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(host::PersistentStore(path, log).GetFloat("record"), 12.0f);
}

TEST_F(Store, ADamagedFileIsKeptAsideAndOnlyItsDamagedEntriesGetTheDefaults) {
  // Besides broken lines, these texts hold numbers out of range, 99999999999 for an int and 1e39
  // for a float whose largest value is about 3.4e38, and a key of 65 characters, which counts as
  // damage too.
  const struct {
    std::string text;
    bool soundKept;  // the good entry "i soundOn 0" survives
  } cases[] = {
      {"garbage\x01\x02", false},
      {"", false},
      {"bogie-drift store 1\ni soundOn 0\ni musicOn notanumber\n", true},
      {"bogie-drift store 1\ni soundOn 0\nq musicOn 3\ni musicOn\n", true},
      {"bogie-drift store 1\ni soundOn 0\nf musicOn\n", true},
      {"bogie-drift store 1\ni soundOn 0\ni musicOn 99999999999\n", true},
      {"bogie-drift store 1\ni soundOn 0\nf musicOn nan\n", true},
      {"bogie-drift store 1\ni soundOn 0\nf musicOn -inf\n", true},
      {"bogie-drift store 1\ni soundOn 0\nf musicOn 1e39\n", true},
      {"bogie-drift store 1\ni soundOn 0\ni " + std::string(65, 'k') + " 1\n", true},
  };
  for (const auto& c : cases) {
    // Starting from an empty folder makes the copy set aside by this case the only one that can be
    // found.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Write(c.text);
    host::Log l;
    l.SetEcho(false);
    host::PersistentStore s(path, l);
    EXPECT_FALSE(s.HasKey("musicOn")) << c.text;
    // The fallback of 1 differs from the stored 0, so the result shows whether the entry was read
    // or lost.
    EXPECT_EQ(s.GetInt("soundOn", 1), c.soundKept ? 0 : 1) << c.text;
    const auto aside = FilesStartingWith("progress.store.damaged-");
    ASSERT_EQ(aside.size(), 1u) << c.text;
    EXPECT_EQ(Read(aside[0]), c.text) << "the damaged file is kept as it was";
    // One warning covers the whole file, even where two lines are bad, as in the case with "q
    // musicOn 3" and "i musicOn".
    ASSERT_EQ(l.lines().size(), 1u) << c.text;
    EXPECT_NE(l.lines()[0].find(aside[0]), std::string::npos) << l.lines()[0];
    // Saving the defaults replaces the file, not the copy.
    s.SetInt("musicOn", 1);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(host::PersistentStore(path, l).GetInt("musicOn"), 1);
    EXPECT_EQ(Read(aside[0]), c.text);
  }
}

// Runs `body` in a child process that cannot read files of others: as root, the child becomes
// the unprivileged user "nobody", since root reads a file of mode 000 all the same. Returns the
// child's exit code.
int AsAnotherUser(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is changed first, because after giving up root the process may no longer change
    // it. Code 90 marks a failed switch, apart from the codes the body returns.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // 99 stands for a child that did not exit by itself, for example one ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(Store, AFileThatCannotBeReadIsNeverOverwritten) {
  const std::string kept = "bogie-drift store 1\nf record1 55.5\n";
  // A folder in the file's place cannot be read either (EISDIR), by any user.
  std::filesystem::create_directories(dir / "folder" / "progress.store");
  const struct {
    const char* name;
    std::string file;
  } cases[] = {{"no permission", path}, {"a folder in its place", (dir / "folder" / "progress.store").string()}};
  Write(kept);
  ::chmod(path.c_str(), 0);
  ::chmod(dir.c_str(), 0777);  // the other user may write beside the file
  ::chmod((dir / "folder").c_str(), 0777);
  for (const auto& c : cases) {
    // The child's log and any failed expectation recorded there would be lost to the parent, so
    // the checks are made in the child and reported as its exit code: 0 is the wanted outcome, 1 a
    // save that went through, 2 a missing or different warning.
    const int code = AsAnotherUser([&] {
      host::Log l;
      l.SetEcho(false);
      host::PersistentStore s(c.file, l);
      s.SetFloat("record1", 1.0f);
      if (s.Flush()) return 1;  // the player's file would have been replaced
      if (l.lines().size() != 1 || l.lines()[0].find("cannot be read") == std::string::npos) return 2;
      return 0;
    });
    EXPECT_EQ(code, 0) << c.name;
  }
  ::chmod(path.c_str(), 0644);
  // The mode was set back just before, since an ordinary user could not read the file here
  // otherwise.
  EXPECT_EQ(Read(path), kept);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder" / "progress.store"));
}

TEST_F(Store, TwoWritersOfOneFileNeverShareTheTemporaryFile) {
  host::Log other;
  other.SetEcho(false);
  host::PersistentStore first(path, log), second(path, other);
  first.SetFloat("record0", 1.0f);
  second.SetFloat("record0", 2.0f);
  // The second writer saves completely while the first one is between its write and its rename.
  bool secondSaved = false;
  // The order becomes: first writes 1.0 to its temporary file, second writes and renames 2.0,
  // first renames. With one shared temporary name, second's rename would take the file away from
  // under first.
  first.beforeReplace = [&] { secondSaved = second.Flush(); };
  EXPECT_TRUE(first.Flush());
  EXPECT_TRUE(secondSaved);
  EXPECT_EQ(host::PersistentStore(path, log).GetFloat("record0"), 1.0f) << "the last rename wins, whole";
  // Both renames used up their own temporary file, so nothing is left over.
  EXPECT_TRUE(FilesStartingWith("progress.store.tmp").empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Store, ALinkPlantedBesideTheFileIsNeverFollowed) {
  const std::string victim = (dir / "victim").string();
  std::ofstream(victim) << "keep me";
  // The link has the plain name a store might pick for its temporary file. Opening it for writing
  // would empty the victim, so the save must neither write through it nor fail because of it.
  std::filesystem::create_symlink(victim, path + ".tmp");
  host::PersistentStore s(path, log);
  s.SetInt("musicOn", 0);
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(Read(victim), "keep me");
  EXPECT_EQ(host::PersistentStore(path, log).GetInt("musicOn", 1), 0);
}

TEST_F(Store, ASecondGameOnTheSameDataFolderPlaysWithoutSaving) {
  host::RuntimeDef def;
  def.dataDir = dir.string();
  // Both runtimes are alive at once, and the one created first keeps the right to save. Their
  // store is the same progress.store that path names, as the direct reads below show.
  host::Runtime first(def);
  first.log().SetEcho(false);
  first.store().SetInt("musicOn", 0);
  ASSERT_TRUE(first.store().Flush());
  {
    host::Runtime second(def);
    second.log().SetEcho(false);
    EXPECT_EQ(second.store().GetInt("musicOn", 1), 0) << "it still plays with the player's progress";
    second.store().SetInt("musicOn", 1);
    EXPECT_FALSE(second.store().Flush());
    bool said = false;
    // The runtime may log other lines as well, so the notice is looked for among all of them.
    for (const std::string& line : second.log().lines()) said = said || line.find("without saving") != std::string::npos;
    EXPECT_TRUE(said);
    // Read from the file by a separate store: second's change to 1 stayed in its memory.
    EXPECT_EQ(host::PersistentStore(path, log).GetInt("musicOn", 1), 0);
  }
  // The second runtime is gone by now, and its end must not have taken away the first one's right
  // to save.
  first.store().SetInt("soundOn", 0);
  EXPECT_TRUE(first.store().Flush());
  EXPECT_EQ(host::PersistentStore(path, log).GetInt("soundOn", 1), 0);
}

TEST_F(Store, JunkKeysBeyondASaneSizeAreDropped) {
  std::string text = "bogie-drift store 1\n";
  for (int i = 0; i < 5000; ++i) text += "i aaa" + std::to_string(i) + " 1\n";
  // This entry comes last both in the file and by name after the "aaa" keys, so simply keeping the
  // first entries would lose it.
  text += "i musicOn 0\n";
  Write(text);
  {
    host::PersistentStore s(path, log);
    EXPECT_EQ(s.GetInt("musicOn", 1), 0);
    s.SetInt("musicOn", 0);  // the game sets every key it uses before it saves
    s.SetInt("soundOn", 1);
    ASSERT_TRUE(s.Flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("dropping"), std::string::npos) << log.lines()[0];
  }
  const std::string kept = Read(path);
  // One line is the heading, and the others are the entries, cut down to exactly the limit.
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 1 + static_cast<long>(host::PersistentStore::kMaxEntries));
  host::PersistentStore s(path, log);
  // The fallbacks differ from the saved values, so both keys must really be among the entries that
  // were kept.
  EXPECT_EQ(s.GetInt("musicOn", 1), 0);
  EXPECT_EQ(s.GetInt("soundOn", 0), 1);
}

}  // namespace
