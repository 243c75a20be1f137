// Include circles in the game's own folders: counting a header and its source as one unit, the
// units of Scripts/ and Data/ that reach themselves through their includes. A circle ties every
// unit on it to every other, so none of them can be read, built or tested without the rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Units = std::map<std::string, std::set<std::string>>;  ///< unit -> the units it includes

// The units (paths below `root` without the extension) of the folders' .h and .cpp files, each
// with the units of the same folders it includes.
Units ReadUnits(const fs::path& root, const std::vector<std::string>& folders) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)\.(h|cpp)")re");
  Units units;
  std::map<std::string, std::set<std::string>> written;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      fs::path unit = fs::relative(entry.path(), root);
      const std::string name = unit.replace_extension().generic_string();
      units[name];
      std::ifstream in(entry.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line))
        if (std::regex_search(line, m, include)) written[name].insert(m[1]);
    }
  }
  for (const auto& [unit, targets] : written)
    for (const std::string& target : targets)
      if (target != unit && units.count(target)) units[unit].insert(target);
  return units;
}

// The circles: each set of two or more units that all reach one another (strongly connected).
std::vector<std::vector<std::string>> Circles(const Units& units) {
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> circles;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    for (const std::string& w : units.at(v)) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack.count(w)) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> circle;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      circle.push_back(w);
    } while (w != v);
    if (circle.size() > 1) {
      std::sort(circle.begin(), circle.end());
      circles.push_back(circle);
    }
  };
  for (const auto& [unit, targets] : units)
    if (!index.count(unit)) visit(unit);
  return circles;
}

std::string Named(const std::vector<std::string>& circle) {
  std::string text;
  for (const std::string& unit : circle) text += (text.empty() ? "" : ", ") + unit;
  return text;
}

// A planted tree: a header and a source that include each other's units through a third, and a
// unit beside them that only includes.
TEST(IncludeCircle, APlantedCircleIsFoundWithItsUnitsAndNothingElse) {
  const fs::path root = fs::temp_directory_path() / ("bogie-circle-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  const auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  write("Scripts/A.h", "#pragma once\n");
  write("Scripts/A.cpp", "#include \"Scripts/A.h\"\n#include \"Scripts/Sub/B.h\"\n");
  write("Scripts/Sub/B.h", "#pragma once\n#include \"Data/C.h\"\n");
  write("Data/C.cpp", "  #  include \"Scripts/A.h\"\n#include \"Host/Core/Runtime.h\"\n");
  write("Scripts/Top.cpp", "#include \"Scripts/A.h\"\n");
  const std::vector<std::vector<std::string>> circles = Circles(ReadUnits(root, {"Scripts", "Data"}));
  fs::remove_all(root);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(Named(circles[0]), "Data/C, Scripts/A, Scripts/Sub/B");
}

// The controller's parts and the game's data sit below everything that uses them: no circle
// takes one in, so each can be built and tested alone.
TEST(IncludeCircle, NoCircleTakesInTheControllersPartsOrTheData) {
  const Units units = ReadUnits(BOGIE_SOURCE_DIR, {"Scripts", "Data"});
  ASSERT_GT(units.size(), 100u) << "the game's sources were not found";
  for (const std::vector<std::string>& circle : Circles(units))
    for (const std::string& unit : circle)
      EXPECT_FALSE(unit.rfind("Scripts/Run/", 0) == 0 || unit.rfind("Data/", 0) == 0)
          << unit << " is on a circle of " << circle.size() << " units: " << Named(circle);
}

}  // namespace
