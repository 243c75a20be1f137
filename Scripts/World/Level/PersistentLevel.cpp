/*
 * Turns a library file into the templates and lists the generators draw from. LoadLibrary reads
 * and checks each definition, then the library as a whole, preloads the starting templates, wraps
 * each definition in a source and only then fills the public fields, so a fault found by the
 * checks leaves those fields unchanged. The templates point to objects owned by sources_, which
 * therefore have to outlive their use.
 */
#include "Scripts/World/Level/PersistentLevel.h"

#include <map>
#include <set>

#include "Host/Core/Runtime.h"
#include "Scripts/World/Level/PresetBuilder.h"
#include "Scripts/World/Level/PresetLibrary.h"
#include "Scripts/World/Level/PresetValidator.h"

std::vector<host::Template>* PersistentLevel::WorldPresets::ListNamed(const std::string& name) {
  std::vector<host::Template>* found = nullptr;
  Each(*this, [&](const std::string& n, auto& member) {
    // Each also passes the tutorial, a single template whose address would not compile as a list
    // pointer; the name "tutorial" therefore gives null.
    if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::vector<host::Template>>)
      if (n == name) found = &member;
  });
  return found;
}

void PersistentLevel::Fields(host::FieldVisitor& f) {
  f("library", library);
  f("world", world);
  f("mutaters", mutaters);
  f("r2x", r2x);
  f("r3x", r3x);
  f("s1", s1);
  f("s2", s2);
  f("s3", s3);
  f("s3o", s3o);
  f("w0intro", w0intro);
  f("w1intro", w1intro);
  f("w2intro", w2intro);
}

void PersistentLevel::Awake() {
  if (!library.empty()) LoadLibrary(library);
}

void PersistentLevel::LoadLibrary(const std::string& name) {
  host::Runtime& rt = runtime();
  const PresetLibrary lib = PresetLibrary::Load(rt.contentDir(), name);
  std::map<std::string, PresetDefinition> defs;
  for (const std::string& n : lib.Names()) {
    PresetDefinition d = PresetDefinition::Load(rt.contentDir(), n);
    const auto faults = ValidatePreset(d);
    // Only the first fault is reported, and it stops the whole load.
    if (!faults.empty()) throw host::ContentError(faults.front());
    defs.emplace(n, std::move(d));
  }
  // Runs after the loop because the check may look up any definition by name.
  const auto faults = ValidateLibrary(lib, [&](const std::string& n) -> const PresetDefinition& { return defs.at(n); });
  if (!faults.empty()) throw host::ContentError(faults.front());

  // Each preset is built when first laid; the templates they start from are loaded now, so a
  // broken one stops the load instead of a run.
  std::set<std::string> starts;
  // Has to come before the definitions are moved into their sources below.
  for (const auto& [n, d] : defs)
    for (std::string& t : TemplatesOfPreset(d)) starts.insert(std::move(t));
  for (const std::string& t : starts) rt.LoadTemplate(t);
  std::map<std::string, host::Template> byName;
  for (auto& [n, d] : defs) {
    sources_.push_back(std::make_unique<PresetSource>(rt, std::move(d), n));
    // The template gets the source's address, which stays valid when sources_ grows because the
    // vector holds pointers, not the sources themselves.
    byName[n] = host::Template{n, nullptr, sources_.back().get()};
  }
  // An empty name means no preset, while a name absent from the library makes `at` throw.
  auto tmpl = [&](const std::string& n) { return n.empty() ? host::Template{} : byName.at(n); };
  auto list = [&](const std::vector<std::string>& names) {
    std::vector<host::Template> out;
    for (const auto& n : names) out.push_back(byName.at(n));
    return out;
  };
  auto tier = [&](const PresetLibrary::Tier& t) {
    WorldPresets w;
    w.tutorial = tmpl(t.tutorial);
    // Fills the groups before the loop below gathers from them. Each key must be a list name known
    // to ListNamed.
    for (const auto& [key, names] : t.lists) *w.ListNamed(key) = list(names);
    // The entering lists of a tier hold all its groups of that entering unless the file lists them.
    for (int e = 0; e < 4; ++e) {
      // A tier with three presets in p2x1, two in p2x2 and no p2x key gets a p2x list of five. A
      // p2x key that is present, even with an empty list, is kept as given.
      if (t.lists.count(PresetLibrary::EnteringName(e))) continue;
      for (int x = 0; x < 4; ++x)
        for (const auto& g : w.Group(e, x)) w.byEntering[static_cast<size_t>(e)].push_back(g);
    }
    return w;
  };
  // Tiers are appended, so a second load would otherwise add to those of the first; the other
  // fields are simply overwritten.
  world.clear();
  for (const auto& t : lib.tiers) world.push_back(tier(t));
  mutaters = tier(lib.mutaters);
  r2x = list(lib.r2x);
  r3x = list(lib.r3x);
  auto single = [&](const char* key) {
    const auto it = lib.singles.find(key);
    // A missing key is no error: the field becomes an empty template, which Lay refuses.
    return it == lib.singles.end() ? host::Template{} : tmpl(it->second);
  };
  s1 = single("s1");
  s2 = single("s2");
  s3 = single("s3");
  s3o = single("s3o");
  w0intro = single("w0intro");
  w1intro = single("w1intro");
  w2intro = single("w2intro");
}
