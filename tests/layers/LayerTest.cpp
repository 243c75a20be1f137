// The layers of the source tree: the runtime knows nothing of the game or the application, and the
// game reaches SDL and Box2D only through the runtime's own types.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct LayerRule {
  std::string name;                    ///< the layer, for the test's name
  std::vector<std::string> folders;    ///< below the source root
  std::vector<std::string> forbidden;  ///< include paths that may not begin with these, "" or <> as written
};

// Every include of the folders' sources that begins with a forbidden prefix, as "file:line: include";
// `read` counts the files looked at.
std::vector<std::string> Breaches(const LayerRule& rule, int& read) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
  std::vector<std::string> found;
  for (const std::string& folder : rule.folders)
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BOGIE_SOURCE_DIR) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++read;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string written = m[1];
        for (const std::string& prefix : rule.forbidden)
          if (written.compare(0, prefix.size(), prefix) == 0)
            found.push_back(fs::relative(entry.path(), BOGIE_SOURCE_DIR).string() + ":" + std::to_string(n) + ": " +
                            written);
      }
    }
  return found;
}

class Layers : public ::testing::TestWithParam<LayerRule> {};

TEST_P(Layers, NoSourceIncludesAcrossItsLayer) {
  int read = 0;
  const std::vector<std::string> breaches = Breaches(GetParam(), read);
  EXPECT_GT(read, 0) << "no sources found below " << GetParam().folders.front();
  std::string list;
  for (const std::string& b : breaches) list += "\n  " + b;
  EXPECT_TRUE(breaches.empty()) << "includes across the layers:" << list;
}

INSTANTIATE_TEST_SUITE_P(
    Tree, Layers,
    ::testing::Values(LayerRule{"Runtime", {"Host"}, {"\"Scripts/", "\"App/", "\"Data/"}},
                      LayerRule{"Game", {"Scripts", "Data"}, {"\"App/", "<SDL", "\"SDL", "<box2d/", "\"box2d/"}}),
    [](const ::testing::TestParamInfo<LayerRule>& rule) { return rule.param.name; });

}  // namespace
