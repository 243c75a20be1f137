#pragma once
// The library file (Content/Presets/library.json, docs/presets.md): which presets make up each
// tier and group, the converters, the straights and the world openings, by preset name.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Scripts/World/Level/PresetDefinition.h"

struct PresetLibrary {
  /// One tier, or the converters: list name ("p1x2", "p3x", ...) to preset names.
  struct Tier {
    std::string tutorial;
    std::map<std::string, std::vector<std::string>> lists;
  };

  std::string file;
  std::vector<Tier> tiers;
  Tier mutaters;
  std::vector<std::string> r2x, r3x;
  std::map<std::string, std::string> singles;  ///< "s1", "s2", "s3", "s3o", "w0intro", "w1intro", "w2intro"

  /// Reads a library file; throws ContentError naming the file and the place.
  static PresetLibrary Parse(const nlohmann::json& j, const std::string& file);
  /// Reads Content/NAME.json of a content folder.
  static PresetLibrary Load(const std::string& contentDir, const std::string& name);
  /// Every preset name the library uses, once each, in file order.
  std::vector<std::string> Names() const;

  /// The names of the group lists ("p1x1" ... "p3ox3o") and of the entering lists ("p1x" ... "p3ox").
  static std::string GroupName(int e, int x);
  static std::string EnteringName(int e);
};

/// Rules of the library as a whole: every group reachable in every tier, the presets of each list
/// laid out as the list says, converters, straights, tutorials and openings present.
std::vector<std::string> ValidateLibrary(const PresetLibrary& library,
                                         const std::function<const PresetDefinition&(const std::string&)>& preset);
