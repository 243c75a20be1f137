// Reading content files and their values: whatever is wrong comes back as one ContentError that
// names the file, the place and the fault, never as the JSON library's own exception.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Host/Core/ContentError.h"
#include "Host/Core/ContentFile.h"
#include "Host/Core/ContentValue.h"

namespace {

namespace fs = std::filesystem;

// The ContentError text of `read`, or "" when it threw none.
template <class F>
std::string ErrorOf(F&& read) {
  // Only ContentError is caught here, so a JSON library exception that slipped through would leave
  // the test body and be reported by gtest as a failure.
  try {
    read();
  } catch (const host::ContentError& e) {
    return e.what();
  }
  return "";
}

// The folder name carries the process id, so test processes running side by side do not share
// files; within one process each test gets the folder anew, because TearDown removes it.
class ContentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("content-reader-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed back.
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(ContentFiles, EveryFaultOfTheFileIsOneMessageNamingIt) {
  fs::create_directories(dir_ / "folder.json");
  const std::pair<std::string, const char*> cases[] = {
      {(dir_ / "missing.json").string(), "cannot be read (No such file or directory)"},
      {(dir_ / "folder.json").string(), "is a folder, not a file"},
      {Write("broken.json", "{\"a\": [1, 2"), "not valid JSON"},
      {Write("empty.json", ""), "not valid JSON"},
      {Write("huge.json", "{\"sortingOrder\": 1e400}"), "beyond the range of numbers"},
  };
  for (const auto& [path, fault] : cases) {
    const std::string e = ErrorOf([&] { host::ReadContentFile(path); });
    EXPECT_EQ(e.rfind(path + ": ", 0), 0u) << e;
    EXPECT_NE(e.find(fault), std::string::npos) << e;
  }
  EXPECT_EQ(host::ReadContentFile(Write("good.json", "{\"a\": [1, 2]}"))["a"][1], 2);
}

TEST(ContentValues, WholeNumbersAreRangeCheckedBeforeConversion) {
  // 4294967299 is 2^32 + 3: cut to 32 bits before the check it would become 3 and pass as valid.
  // 3.0 is accepted because its value is whole, though it is written as a fraction.
  const std::pair<const char*, bool> cases[] = {
      {"3", true},     {"3.0", true},    {"-3", false},         {"1.5", false},         {"7", false},
      {"1e10", false}, {"4294967299", false}, {"18446744073709551615", false}, {"-1e300", false},
      {"\"3\"", false}, {"true", false}, {"null", false},
  };
  for (const auto& [text, ok] : cases) {
    const nlohmann::json j = nlohmann::json::parse(std::string("{\"v\": ") + text + "}");
    const host::ContentValue top(j, "f.json");
    // For a refused value Int throws before the comparison is made, so the 3 is compared only for
    // accepted ones.
    const std::string e = ErrorOf([&] { EXPECT_EQ(top["v"].Int(0, 6), 3); });
    if (ok) {
      EXPECT_EQ(e, "") << text;
    } else {
      // The expected text uses dump() because the library prints numbers its own way: -1e300 comes
      // out as -1e+300.
      EXPECT_EQ(e, "f.json: v: expected a whole number from 0 to 6, not " + j["v"].dump()) << text;
    }
  }
  // Beyond an int, whatever the bounds asked for.
  const nlohmann::json big = 1e10;
  // With no bounds given the limit is that of int itself, 2147483647, which 1e10 exceeds.
  EXPECT_NE(ErrorOf([&] { host::ContentValue(big, "f.json", "x").Int(); }), "");
}

TEST(ContentValues, MessagesNameTheFileAndThePlace) {
  // 1e39 fits a double, so parsing succeeds, but it lies above the largest float, about 3.4e38;
  // the fault appears only when a float is asked for.
  const nlohmann::json j = nlohmann::json::parse(R"({"sprites": [{"name": "a", "rect": [0, 1e39]}], "flag": 1, "extra": 0})");
  const host::ContentValue top(j, "sheet.json");
  // Each lookup adds its step to the place, as in sprites[0].rect[1], while At puts a label in
  // place of the path so far. In the last case the length is reported, not the oversized number,
  // so the count is checked before the elements.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { top["sprites"][0]["rect"][1].Float(); }, "sheet.json: sprites[0].rect[1]: the number 1e+39 is beyond the range of a float"},
      {[&] { top["sprites"][0]["rect"].Pair(); }, "sheet.json: sprites[0].rect[1]: the number 1e+39 is beyond the range of a float"},
      {[&] { top["sprites"][0]["pivot"]; }, "sheet.json: sprites[0]: \"pivot\" is missing"},
      {[&] { top["sprites"][1]; }, "sheet.json: sprites: expected a list of more than 1 elements"},
      {[&] { top["sprites"][0]["name"].Flag(); }, "sheet.json: sprites[0].name: expected true or false, not \"a\""},
      {[&] { top["flag"].Flag(); }, "sheet.json: flag: expected true or false, not 1"},
      {[&] { top["flag"].Text(); }, "sheet.json: flag: expected a text, not 1"},
      {[&] { top.AllowKeys({"sprites", "flag"}); }, "sheet.json: unknown key \"extra\" (known: sprites, flag)"},
      {[&] { top["sprites"].ExpectList(2, 4); }, "sheet.json: sprites: expected a list of 2 to 4, not [{\"name\":\"a\",\"rect\":[0,1e+39]}]"},
      {[&] { top["sprites"][0].At("sprite \"a\"")["rect"].Floats(3); }, "sheet.json: sprite \"a\": rect: expected a list of 3 numbers, not [0,1e+39]"},
  };
  for (const auto& [read, message] : cases) EXPECT_EQ(ErrorOf(read), message);
}

}  // namespace
