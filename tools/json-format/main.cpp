// json-format [--check] PATH...: lays out JSON files (or every .json below a folder) in the style
// of the game's scenes. With --check it changes nothing, names each file not in the style and
// exits with 1.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/json-format/JsonStyle.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  bool check = false;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (fs::is_directory(arg)) {
      for (const auto& e : fs::recursive_directory_iterator(arg))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    } else if (fs::is_regular_file(arg)) {
      files.emplace_back(arg);
    } else {
      std::fprintf(stderr, "json-format: %s: no such file or folder\nusage: json-format [--check] PATH...\n", argv[i]);
      return 2;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: json-format [--check] PATH...\n");
    return 2;
  }
  int unformatted = 0, broken = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string formatted;
    try {
      formatted = FormatJson(text.str());
    } catch (const nlohmann::json::exception& e) {
      std::fprintf(stderr, "json-format: %s: %s\n", file.c_str(), e.what());
      ++broken;
      continue;
    }
    if (formatted == text.str()) continue;
    ++unformatted;
    if (check) {
      std::printf("%s: not in the scene style (json-format %s lays it out)\n", file.c_str(), file.c_str());
    } else {
      // Written beside and moved over, so an interrupted run leaves the file as it was.
      const fs::path temp = file.string() + ".json-format";
      std::ofstream(temp, std::ios::binary | std::ios::trunc) << formatted;
      fs::rename(temp, file);
      std::printf("%s: formatted\n", file.c_str());
    }
  }
  if (broken) return 2;
  return check && unformatted ? 1 : 0;
}
