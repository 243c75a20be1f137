// The one layout of the scene files: what the formatter writes, and that every shipped scene is
// written that way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tools/json-format/JsonStyle.h"

namespace {

namespace fs = std::filesystem;

// Pins the scene layout from both ends: small inputs with their exact expected text, and the
// shipped scenes, which must come out of FormatJson byte for byte as they went in. Formatting is
// also run on its own output, since a formatted file has to stay unchanged, and a missing value
// must throw rather than produce text.
TEST(SceneStyle, ShortContainersStayOnOneLineLongOnesBreakAndKeysKeepTheirOrder) {
  const std::string longText(kJsonStyleWidth / 2, 'x');  // two of them do not fit on a line, one does
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {R"({ "name" : "Rail",   "position":[0.0,1.8125, 0 ] })", "{\"name\": \"Rail\", \"position\": [0.0, 1.8125, 0]}\n"},
      {R"({"z": 1, "a": {}, "m": []})", "{\"z\": 1, \"a\": {}, \"m\": []}\n"},
      {"{\"objects\": [{\"name\": \"" + longText + "\"}, {\"name\": \"" + longText + "\"}]}",
       "{\n  \"objects\": [\n    {\"name\": \"" + longText + "\"},\n    {\"name\": \"" + longText + "\"}\n  ]\n}\n"},
  };
  for (const Case& c : cases) {
    const std::string once = FormatJson(c.in);
    EXPECT_EQ(once, c.out) << c.in;
    EXPECT_EQ(FormatJson(once), once) << "formatting again changes " << c.in;
  }
  EXPECT_THROW(FormatJson("{\"name\": }"), nlohmann::json::parse_error);
}

TEST(SceneStyle, EveryShippedSceneIsFormatted) {
  int read = 0;
  for (const auto& e : fs::directory_iterator(fs::path(BOGIE_SOURCE_DIR) / "Content" / "Scenes")) {
    if (e.path().extension() != ".json") continue;
    ++read;
    // Binary mode keeps the line endings as they are on disk, so the comparison sees them too.
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(FormatJson(text.str()), text.str())
        << e.path().filename().string() << " is not in the scene style: run build/tests/tools/json-format/json-format on it";
  }
  // Without this, a folder with no .json files would pass with nothing compared.
  EXPECT_GT(read, 0);
}

}  // namespace
