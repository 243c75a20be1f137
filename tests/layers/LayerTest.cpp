// The layers of the source tree: the runtime knows nothing of the game or the application, and the
// game reaches SDL and Box2D only through the runtime's own types. Inside the runtime each folder
// is a layer that uses only the folders below it, and only the web side of the platform seam
// knows it runs in a browser.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Calls `visit(path, line number, line)` for every line of the sources below `folder`; returns
// the number of files read.
int ForEachSourceLine(const std::string& folder,
                      const std::function<void(const fs::path&, int, const std::string&)>& visit) {
  int read = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(BOGIE_SOURCE_DIR) / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++read;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) visit(entry.path(), n, line);
  }
  return read;
}

std::string Where(const fs::path& file, int line) {
  return fs::relative(file, BOGIE_SOURCE_DIR).string() + ":" + std::to_string(line);
}

// Every include of the folders' sources that begins with a forbidden prefix, as "file:line: include";
// `read` counts the files looked at.
std::vector<std::string> Breaches(const LayerRule& rule, int& read) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
  std::vector<std::string> found;
  for (const std::string& folder : rule.folders)
    read += ForEachSourceLine(folder, [&](const fs::path& file, int n, const std::string& line) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) return;
      const std::string written = m[1];
      for (const std::string& prefix : rule.forbidden)
        if (written.compare(0, prefix.size(), prefix) == 0) found.push_back(Where(file, n) + ": " + written);
    });
  return found;
}

// A folder of the runtime that may include only from itself and the runtime's folders in `uses`:
// every other folder of Host/, one added later too, is forbidden to it.
LayerRule HostLayer(const std::string& folder, const std::vector<std::string>& uses) {
  LayerRule rule{folder, {"Host/" + folder}, {}};
  for (const auto& entry : fs::directory_iterator(fs::path(BOGIE_SOURCE_DIR) / "Host")) {
    const std::string other = entry.path().filename().string();
    if (entry.is_directory() && other != folder && std::find(uses.begin(), uses.end(), other) == uses.end())
      rule.forbidden.push_back("\"Host/" + other + "/");
  }
  return rule;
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
                      LayerRule{"Game", {"Scripts", "Data"}, {"\"App/", "<SDL", "\"SDL", "<box2d/", "\"box2d/"}},
                      // The runtime's own layers, from the bottom up. The registration of every
                      // layer's components sits above them all, in Host/ itself.
                      HostLayer("Platform", {}), HostLayer("Core", {"Platform"}),
                      HostLayer("Physics", {"Platform", "Core"}), HostLayer("Audio", {"Platform", "Core"}),
                      HostLayer("Video", {"Platform", "Core"}), HostLayer("Interface", {"Platform", "Core", "Video"}),
                      HostLayer("Animation", {"Platform", "Core", "Video", "Interface"}),
                      HostLayer("Input", {"Platform", "Core", "Physics", "Video", "Interface"}),
                      HostLayer("Replay", {"Platform", "Core", "Physics", "Audio", "Video", "Interface", "Animation",
                                           "Input"}),
                      HostLayer("Service", {"Platform", "Core", "Physics", "Audio", "Video", "Interface", "Animation",
                                            "Input", "Replay"})),
    [](const ::testing::TestParamInfo<LayerRule>& rule) { return rule.param.name; });

// What differs in a browser is behind the platform seam, whose web side is the one file of the
// runtime that names Emscripten; every other file is the same on every platform.
TEST(Platform, OnlyItsWebSideNamesTheBrowserBuild) {
  static const std::regex browser(R"(emscripten|EM_ASM|EM_JS)", std::regex::icase);
  const fs::path web = fs::path(BOGIE_SOURCE_DIR) / "Host/Platform/WebPlatform.cpp";
  ASSERT_TRUE(fs::exists(web)) << "no web side of the platform seam at " << web;
  std::vector<std::string> found;
  const int read = ForEachSourceLine("Host", [&](const fs::path& file, int n, const std::string& line) {
    if (file != web && std::regex_search(line, browser)) found.push_back(Where(file, n) + ": " + line);
  });
  EXPECT_GT(read, 0);
  std::string list;
  for (const std::string& f : found) list += "\n  " + f;
  EXPECT_TRUE(found.empty()) << "the browser build named outside the platform seam's web side:" << list;
}

}  // namespace
