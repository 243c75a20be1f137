/*
 * Parses the lists of preset names that levels draw from and checks them against the presets
 * themselves. Load reads the file; Parse sorts its keys into tiers, mutaters, r2x, r3x and singles
 * and throws on a wrong shape or an unknown key, but lets missing keys pass. ValidateLibrary then
 * reports what is missing or misplaced, gathering faults instead of throwing. Layouts are codes 0
 * to 3 in the checks and text in the list names, with GroupName and EnteringName as the bridge
 * between the two.
 */
#include "Scripts/World/Level/PresetLibrary.h"

#include <algorithm>

#include "Host/Core/ContentError.h"
#include "Host/Core/ContentFile.h"
#include "Scripts/World/Level/ConnectionCode.h"

namespace {

// The keys Parse accepts for a single preset; a new one must be added here or the file is refused.
const char* const kSingles[] = {"s1", "s2", "s3", "s3o", "w0intro", "w1intro", "w2intro"};

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw host::ContentError(file + ": " + where + ": " + what);
}

std::vector<std::string> NameList(const nlohmann::json& v, const std::string& file, const std::string& where) {
  if (!v.is_array()) Fail(file, where, "expected a list of preset names");
  std::vector<std::string> out;
  for (const auto& e : v) {
    if (!e.is_string()) Fail(file, where, "expected preset names, not " + e.dump());
    out.push_back(e.get<std::string>());
  }
  return out;
}

// Compares with built names rather than a table: 4 entering lists plus 4 * 4 groups make 20
// accepted keys.
bool KnownList(const std::string& key) {
  for (int e = 0; e < 4; ++e) {
    if (key == PresetLibrary::EnteringName(e)) return true;
    for (int x = 0; x < 4; ++x)
      if (key == PresetLibrary::GroupName(e, x)) return true;
  }
  return false;
}

// A list left out stays absent from the map and a missing tutorial stays empty; ValidateLibrary
// decides which of these matter.
PresetLibrary::Tier ParseTier(const nlohmann::json& j, const std::string& file, const std::string& where) {
  if (!j.is_object()) Fail(file, where, "a tier is { \"tutorial\": NAME, \"p1x1\": [NAME, ...], ... }");
  PresetLibrary::Tier t;
  for (const auto& [key, value] : j.items()) {
    if (key == "tutorial") {
      if (!value.is_string()) Fail(file, where, "\"tutorial\" must be a preset name");
      t.tutorial = value.get<std::string>();
    } else if (KnownList(key)) {
      t.lists[key] = NameList(value, file, where + ": \"" + key + "\"");
    } else {
      Fail(file, where, "unknown list \"" + key + "\" (tutorial, p1x ... p3ox, p1x1 ... p3ox3o)");
    }
  }
  return t;
}

}  // namespace

std::string PresetLibrary::GroupName(int e, int x) { return "p" + ConnectionSuffix(e) + "x" + ConnectionSuffix(x); }
std::string PresetLibrary::EnteringName(int e) { return "p" + ConnectionSuffix(e) + "x"; }

PresetLibrary PresetLibrary::Parse(const nlohmann::json& j, const std::string& file) {
  PresetLibrary lib;
  lib.file = file;
  if (!j.is_object()) Fail(file, "top level", "a library is an object { \"tiers\", \"mutaters\", \"s1\", ... }");
  for (const auto& [key, value] : j.items()) {
    if (key == "tiers") {
      if (!value.is_array()) Fail(file, "tiers", "expected a list of tiers");
      // The order in the file is kept, since a tier may draw on the groups of those before it.
      for (size_t i = 0; i < value.size(); ++i) lib.tiers.push_back(ParseTier(value[i], file, "tiers[" + std::to_string(i) + "]"));
    } else if (key == "mutaters") {
      lib.mutaters = ParseTier(value, file, "mutaters");
    } else if (key == "r2x" || key == "r3x") {
      (key == "r2x" ? lib.r2x : lib.r3x) = NameList(value, file, key);
    } else if (std::find(std::begin(kSingles), std::end(kSingles), key) != std::end(kSingles)) {
      if (!value.is_string()) Fail(file, key, "expected a preset name");
      lib.singles[key] = value.get<std::string>();
    } else if (key != "note") {  // a note is the designer's own text
      Fail(file, "top level", "unknown key \"" + key + "\"");
    }
  }
  return lib;
}

PresetLibrary PresetLibrary::Load(const std::string& contentDir, const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
    throw host::ContentError("\"" + name + "\" is not a library name");
  // Unlike PresetDefinition::Load this adds no Presets folder, so the name must hold it:
  // "Presets/library" gives contentDir/Presets/library.json.
  const std::string file = contentDir + "/" + name + ".json";
  return Parse(host::ReadContentFile(file), file);
}

std::vector<std::string> PresetLibrary::Names() const {
  std::vector<std::string> out;
  auto add = [&](const std::string& n) {
    // A linear search in place of a set keeps the order of first use; the empty check drops tiers
    // without a tutorial.
    if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  };
  auto addTier = [&](const Tier& t) {
    add(t.tutorial);
    // lists is a map, so its names come by sorted key.
    for (const auto& [key, names] : t.lists)
      for (const auto& n : names) add(n);
  };
  for (const Tier& t : tiers) addTier(t);
  addTier(mutaters);
  for (const auto& n : r2x) add(n);
  for (const auto& n : r3x) add(n);
  for (const auto& [key, n] : singles) add(n);
  return out;
}

// An empty result means no fault was found. `preset` may be asked for the same name several times,
// and the reference it returns must hold while the heights are read.
std::vector<std::string> ValidateLibrary(const PresetLibrary& lib,
                                         const std::function<const PresetDefinition&(const std::string&)>& preset) {
  std::vector<std::string> out;
  auto fail = [&](const std::string& where, const std::string& rule) { out.push_back(lib.file + ": " + where + ": " + rule); };
  auto codes = [&](const std::string& name) {
    const PresetDefinition& p = preset(name);
    return std::pair{ConnectionCode(p.Heights(p.enterings)), ConnectionCode(p.Heights(p.exits))};
  };
  // A negative e or x leaves that side unchecked, so a call with 1 and -1 tests only how the
  // preset enters.
  auto expect = [&](const std::string& where, const std::string& name, int e, int x) {
    const auto [ce, cx] = codes(name);
    if (e >= 0 && ce != e)
      fail(where, "preset \"" + name + "\" enters on layout " + ConnectionSuffix(ce) + ", the list wants " +
                      ConnectionSuffix(e));
    if (x >= 0 && cx != x)
      fail(where, "preset \"" + name + "\" leaves on layout " + ConnectionSuffix(cx) + ", the list wants " +
                      ConnectionSuffix(x));
  };
  auto checkTier = [&](const PresetLibrary::Tier& t, const std::string& where) {
    for (const auto& [key, names] : t.lists)
      for (int e = 0; e < 4; ++e) {
        if (key == PresetLibrary::EnteringName(e))
          for (const auto& n : names) expect(where + ": " + key, n, e, -1);
        for (int x = 0; x < 4; ++x)
          if (key == PresetLibrary::GroupName(e, x))
            for (const auto& n : names) expect(where + ": " + key, n, e, x);
      }
    // A tutorial has to enter on layout 0 and may leave on any.
    if (!t.tutorial.empty()) expect(where + ": tutorial", t.tutorial, 0, -1);
  };

  if (lib.tiers.empty()) fail("tiers", "the library has no tier");
  for (size_t i = 0; i < lib.tiers.size(); ++i) {
    const std::string where = "tiers[" + std::to_string(i) + "]";
    checkTier(lib.tiers[i], where);
    if (lib.tiers[i].tutorial.empty()) fail(where, "has no tutorial");
    // The matrix may ask for every group; each must be drawable from the tiers allowed so far.
    for (int e = 0; e < 4; ++e)
      for (int x = 0; x < 4; ++x) {
        // tiers[i] may use tiers[0] to tiers[i]. A group first filled in tiers[2] is reported for
        // 0 and 1 and found from there on; tiers[0] must fill all 16 itself.
        bool found = false;
        for (size_t k = 0; k <= i && !found; ++k) {
          const auto it = lib.tiers[k].lists.find(PresetLibrary::GroupName(e, x));
          found = it != lib.tiers[k].lists.end() && !it->second.empty();
        }
        if (!found) fail(where, "group " + PresetLibrary::GroupName(e, x) + " is empty here and in every tier before");
      }
  }
  checkTier(lib.mutaters, "mutaters");
  // Layout 0 needs no converter, so e starts at 1. Only the first name of each list must leave on
  // layout 0; checkTier has already tested how the others enter.
  for (int e = 1; e <= 3; ++e) {
    const auto it = lib.mutaters.lists.find(PresetLibrary::EnteringName(e));
    if (it == lib.mutaters.lists.end() || it->second.empty())
      fail("mutaters", "the converter " + PresetLibrary::EnteringName(e) + "[0] is missing");
    else
      expect("mutaters: " + PresetLibrary::EnteringName(e), it->second[0], e, 0);
  }
  // The place in this array is the layout code: s1 must enter and leave on 0, s3o on 3.
  const char* const straights[] = {"s1", "s2", "s3", "s3o"};
  for (int c = 0; c < 4; ++c) {
    const auto it = lib.singles.find(straights[c]);
    if (it == lib.singles.end()) {
      fail(straights[c], "the straight preset is missing");
      continue;
    }
    expect(straights[c], it->second, c, c);
  }
  // A valid preset has one limit entry per column, so this caps s1 at two columns.
  if (const auto it = lib.singles.find("s1"); it != lib.singles.end() && preset(it->second).limits.size() > 2)
    fail("s1", "a transition lays five s1 within the nine columns of its pattern: s1 has at most two limit entries");
  for (const char* intro : {"w0intro", "w1intro", "w2intro"}) {
    const auto it = lib.singles.find(intro);
    if (it == lib.singles.end()) fail(intro, "the world opening is missing");
    else expect(intro, it->second, 0, -1);
  }
  // Empty lists pass. r2x presets must enter on layout 1 and r3x on 2, with the exit left free.
  for (const auto& n : lib.r2x) expect("r2x", n, 1, -1);
  for (const auto& n : lib.r3x) expect("r3x", n, 2, -1);
  return out;
}
