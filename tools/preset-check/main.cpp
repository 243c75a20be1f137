// preset-check [--content DIR] [PRESET.json ...]
// Checks rail presets the way the game loads them. With files, each is checked on its own; with
// none, the whole library (Content/Presets/library.json) and every preset it names.
// Prints one line per fault (file, piece, rule), then the joint lines it judged by, and exits
// with 1 when there was any fault.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Host/Core/ContentError.h"
#include "Host/Core/ContentFile.h"
#include "Scripts/Train/JointLines.h"
#include "Scripts/World/Level/PresetLibrary.h"
#include "Scripts/World/Level/PresetValidator.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: preset-check [--content DIR] [PRESET.json ...]\n");
  return 2;
}

PresetDefinition ReadFile(const std::string& path) {
  return PresetDefinition::Parse(host::ReadContentFile(path), std::filesystem::path(path).stem().string(), path);
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = BOGIE_CONTENT_DIR;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--content") {
      if (++i >= argc) return Usage();
      content = argv[i];
    } else if (a == "--help" || a == "-h") {
      return Usage();
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "preset-check: unknown option %s\n", a.c_str());
      return Usage();
    } else {
      files.push_back(a);
    }
  }
  std::vector<std::string> faults;
  int checked = 0;
  try {
    if (!files.empty()) {
      for (const auto& f : files) {
        try {
          for (auto& m : ValidatePreset(ReadFile(f))) faults.push_back(m);
          ++checked;
        } catch (const host::ContentError& e) {
          faults.push_back(e.what());
        }
      }
    } else {
      const PresetLibrary lib = PresetLibrary::Load(content, "Presets/library");
      std::map<std::string, PresetDefinition> defs;
      for (const auto& n : lib.Names()) {
        try {
          PresetDefinition d = PresetDefinition::Load(content, n);
          for (auto& m : ValidatePreset(d)) faults.push_back(m);
          defs.emplace(n, std::move(d));
          ++checked;
        } catch (const host::ContentError& e) {
          faults.push_back(e.what());
        }
      }
      if (defs.size() == lib.Names().size())
        for (auto& m : ValidateLibrary(lib, [&](const std::string& n) -> const PresetDefinition& { return defs.at(n); }))
          faults.push_back(m);
    }
  } catch (const host::ContentError& e) {
    faults.push_back(e.what());
  }
  for (const auto& m : faults) std::printf("%s\n", m.c_str());
  // The rules judge spacing by the bogie's joint lines; saying which spares a designer who just
  // changed one a search for why the verdicts moved.
  std::printf("%d presets checked against a straight reach of %g and a branch of %g units at %g degrees, %zu faults\n",
              checked, static_cast<double>(JointLines::kStraight.upper), static_cast<double>(JointLines::kUp.upper),
              static_cast<double>(JointLines::kUp.angle), faults.size());
  return faults.empty() ? 0 : 1;
}
