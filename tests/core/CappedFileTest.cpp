// Reading an outside file whole, with a cap: every way a file can be too large or unreadable is
// one message naming the file and why, and nothing is read past the cap.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Host/Core/CappedFile.h"
#include "Host/Core/ContentError.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kCap = 1000;

class CappedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("capped-file-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  // The ContentError's text, or "read N bytes" when the file was read.
  static std::string Outcome(const std::string& path) {
    try {
      return "read " + std::to_string(host::ReadFileCapped(path, kCap, "a replay").size()) + " bytes";
    } catch (const host::ContentError& e) {
      return e.what();
    }
  }
  fs::path dir_;
};

TEST_F(CappedFile, EveryFaultIsOneMessageNamingTheFileAndWhy) {
  Write("at-cap", std::string(kCap, 'x'));
  fs::resize_file(Write("sparse", ""), kCap + 1);
  fs::create_directories(Path("folder"));
  Write("plain", "x");
  fs::create_symlink(Path("loop-b"), Path("loop-a"));
  fs::create_symlink(Path("loop-a"), Path("loop-b"));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  const std::string escape = Path("run\x1b[2J\a.replay");
  struct Case {
    const char* what;
    std::string path;
    std::string outcome;
  };
  const Case cases[] = {
      {"a file of the cap", Path("at-cap"), "read 1000 bytes"},
      {"one byte more, told by its size", Path("sparse"), Path("sparse") + ": is too large for a replay (1001 bytes, at most 1000)"},
      {"a device without end", "/dev/zero", "/dev/zero: is too large for a replay (more than 1000 bytes)"},
      {"a pipe nobody writes to", Path("fifo"), "read 0 bytes"},
      {"missing", Path("missing"), Path("missing") + ": cannot be read (No such file or directory)"},
      {"a folder", Path("folder"), Path("folder") + ": is a folder, not a file"},
      {"below a file", Path("plain/x"), Path("plain/x") + ": cannot be read (Not a directory)"},
      {"links in a loop", Path("loop-a"), Path("loop-a") + ": cannot be read (Too many levels of symbolic links)"},
      // Its size reads 0 and a read at address 0 fails: the disk's EIO, for any user.
      {"a read that fails", "/proc/self/mem", "/proc/self/mem: cannot be read (Input/output error)"},
      {"control bytes in the name", escape, "\"" + dir_.string() + "/run\\x1b[2J\\x07.replay\": cannot be read (No such file or directory)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.path), c.outcome) << c.what;
}

TEST_F(CappedFile, SavedDataKeepsTheHeadOfAFileLongerThanTheCap) {
  struct Case {
    const char* what;
    std::string path;
  };
  fs::resize_file(Write("long", ""), 3 * kCap);
  for (const Case& c : {Case{"a file", Path("long")}, Case{"a device", "/dev/zero"}}) {
    const host::CappedRead head = host::ReadCapped(c.path, kCap, host::PastCap::KeepHead);
    EXPECT_TRUE(head.tooLarge) << c.what;
    EXPECT_EQ(head.bytes, std::string(kCap, '\0')) << c.what;
    const host::CappedRead refused = host::ReadCapped(c.path, kCap);
    EXPECT_TRUE(refused.tooLarge) << c.what;
    EXPECT_TRUE(refused.bytes.empty()) << c.what;
  }
}

}  // namespace
