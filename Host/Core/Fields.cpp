/*
 * Gathers a component's declared fields through a visitor, writes them out as JSON, and holds the
 * longer codec bodies for colours, object references and templates. When dumping, each field's own
 * codec writes the value found at the recorded address. When loading, complaints end in
 * LoadContext::Fail, which throws, so the code after a check relies on the check having passed.
 */
#include "Host/Core/Fields.h"

#include <cstdio>

#include "Host/Core/ContentValue.h"
#include "Host/Core/GameObject.h"

namespace host {

namespace {

// Entries point into the visited component and copy no values, so they must not be used after it
// is gone.
class Collector : public FieldVisitor {
 public:
  std::vector<FieldEntry> fields;
  void Visit(const char* name, void* field, const FieldCodec& codec) override {
    fields.push_back({name, field, &codec});
  }
};

}  // namespace

std::vector<FieldEntry> CollectFields(Component& c) {
  Collector collector;
  c.Fields(collector);
  return std::move(collector.fields);
}

nlohmann::json DumpFields(Component& c) {
  nlohmann::json out = nlohmann::json::object();
  // Keyed by name: of two fields declared with the same name, the later one's value stays.
  for (const FieldEntry& f : CollectFields(c)) out[f.name] = f.codec->Dump(f.field);
  return out;
}

double JsonNumber(const nlohmann::json& v, LoadContext& ctx) {
  return ReadFloat(v, [&](const std::string& what) { ctx.Fail(what); });
}

long long JsonWhole(const nlohmann::json& v, long long lo, long long hi, LoadContext& ctx) {
  return ReadWhole(v, lo, hi, [&](const std::string& what) { ctx.Fail(what); });
}

std::vector<float> JsonFloats(const nlohmann::json& v, size_t n, LoadContext& ctx) {
  if (!v.is_array() || v.size() != n) ctx.Fail("expected a list of " + std::to_string(n) + " numbers");
  std::vector<float> out;
  for (const auto& e : v) out.push_back(static_cast<float>(JsonNumber(e, ctx)));
  return out;
}

void Codec<Color>::Load(void* f, const nlohmann::json& v, LoadContext& ctx) const {
  auto& c = *static_cast<Color*>(f);
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is checked as well because %2x also accepts a single digit: "#12345" would scan
    // as three values. "#ff8000" gives 255, 128 and 0, and a stays 255, so alpha is 1.
    const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                    (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!ok) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (v.is_array() && v.size() == 3) {
    const auto n = JsonFloats(v, 3, ctx);
    c = {n[0], n[1], n[2], 1.0f};
    return;
  }
  const auto n = JsonFloats(v, 4, ctx);
  c = {n[0], n[1], n[2], n[3]};
}

std::string ObjectPath(const GameObject* o) {
  if (!o) return {};
  std::string path = o->name();
  // Each ancestor's name goes in front: a hand under an arm under a player gives
  // "player/arm/hand".
  for (const Transform* t = o->transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

nlohmann::json Codec<Ref<GameObject>>::Dump(const void* f) const {
  const GameObject* o = static_cast<const Ref<GameObject>*>(f)->get();
  return o ? nlohmann::json(ObjectPath(o)) : nlohmann::json();
}

void Codec<Ref<GameObject>>::Copy(void* dst, const void* src, const CloneMap& map) const {
  GameObject* o = static_cast<const Ref<GameObject>*>(src)->get();
  // A target that is not in the map lies outside the cloned tree, so the copy keeps pointing at
  // it; null stays null.
  const auto it = o ? map.find(o) : map.end();
  *static_cast<Ref<GameObject>*>(dst) = it == map.end() ? o : static_cast<GameObject*>(it->second);
}

void Codec<Template>::Load(void* f, const nlohmann::json& v, LoadContext& ctx) const {
  auto& t = *static_cast<Template*>(f);
  if (v.is_null()) { t = {}; return; }
  if (!v.is_string()) ctx.Fail("expected the name of a template");
  t = Template{v.get<std::string>(), ctx.ResolveTemplate(v.get<std::string>())};
}

nlohmann::json Codec<Template>::Dump(const void* f) const {
  const auto& t = *static_cast<const Template*>(f);
  return t ? nlohmann::json(t.name) : nlohmann::json();
}

}  // namespace host
