// Saves of the data folder that failed are written with a later one that succeeds, each file with
// the last it meant to hold, and one no longer wanted never.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Host/Core/Log.h"
#include "Host/Core/SaveRetries.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveRetries, AFailedSaveIsWrittenWithTheNextThatSucceedsUnlessForgotten) {
  const fs::path dir = fs::temp_directory_path() / ("bogie-retries-" + std::to_string(::getpid()));
  const std::string file = (dir / "progress.store").string(), other = (dir / "game-service.data").string();
  struct Case {
    const char* what;
    std::vector<std::string> failed;  ///< saves of `file` that fail, in order
    bool forgotten;
    const char* holds;  ///< what `file` holds once a save of another file succeeds; empty: no file
  };
  const Case cases[] = {
      {"one failed save", {"first"}, false, "first"},
      {"the later of two", {"first", "second"}, false, "second"},
      {"one no longer wanted", {"first"}, true, ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    // A folder with something in it on the file's name: no rename replaces it, whoever runs this.
    fs::create_directories(fs::path(file) / "full");
    host::Log log;
    log.SetEcho(false);
    host::SaveRetries retries(log);
    std::string error;
    for (const std::string& data : c.failed) EXPECT_FALSE(retries.Write(file, data, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    if (c.forgotten) retries.Forget(file);
    fs::remove_all(file);
    ASSERT_TRUE(retries.Write(other, "scores", error)) << c.what << ": " << error;
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.holds) << c.what;
    EXPECT_EQ(fs::exists(file), *c.holds != '\0') << c.what;
    EXPECT_EQ(retries.waiting(), 0u) << c.what;
  }
  fs::remove_all(dir);
}

}  // namespace
