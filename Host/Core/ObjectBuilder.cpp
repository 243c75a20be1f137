#include "Host/Core/ObjectBuilder.h"

#include <optional>
#include <unordered_set>

#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/ContentValue.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"

namespace host {

namespace {

// Build refuses a key outside this set, so a misspelt key stops the load instead of being ignored.
const std::unordered_set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                                     "scale", "template", "components", "children"};

// Resolves references of one field and words its complaints. Where the field stands is worded
// only for a complaint: a scene's thousands of fields would otherwise each build the text.
class FieldContext : public LoadContext {
 public:
  // Keeps references to all its arguments, so it must not outlive the ApplyFields iteration that
  // creates it.
  FieldContext(Runtime& rt, const std::vector<GameObject*>& roots, GameObject& at, const std::string& file,
               const std::string& type, const std::string& key)
      : runtime_(rt), roots_(roots), at_(at), file_(file), type_(type), key_(key) {}

  /// "FILE: object "PATH": TYPE.KEY".
  std::string Where() const { return file_ + ": object \"" + ObjectPath(&at_) + "\": " + type_ + "." + key_; }

  GameObject* ResolveObject(const std::string& path) override {
    if (path.empty()) return nullptr;
    if (path[0] != '/') return TransformOf(at_.transform().Find(path));
    const std::string rest = path.substr(1);
    const size_t slash = rest.find('/');
    const std::string first = rest.substr(0, slash);
    for (GameObject* r : roots_)
      if (r->name() == first)
        return slash == std::string::npos ? r : TransformOf(r->transform().Find(rest.substr(slash + 1)));
    return nullptr;
  }
  GameObject* ResolveTemplate(const std::string& name) override {
    try {
      return &runtime_.LoadTemplate(name);
    } catch (const ContentError& e) {
      throw ContentError(Where() + ": template \"" + name + "\" cannot be loaded: " + e.what());
    }
  }
  [[noreturn]] void Fail(const std::string& what) override { throw ContentError(Where() + ": " + what); }
  Runtime& runtime() override { return runtime_; }

 private:
  static GameObject* TransformOf(Transform* t) { return t ? &t->gameObject() : nullptr; }
  Runtime& runtime_;
  const std::vector<GameObject*>& roots_;
  GameObject& at_;
  const std::string& file_;
  const std::string& type_;
  const std::string& key_;
};

// Children nested deeper than this are refused: building them recurses, and a few thousand
// levels would run out of stack long before any scene needs them.
constexpr int kMaxDepth = 64;

}  // namespace

ObjectBuilder::ObjectBuilder(Runtime& runtime, std::string fileName)
    : runtime_(runtime), fileName_(std::move(fileName)) {}

void ObjectBuilder::Fail(const GameObject* at, const std::string& what) const {
  std::string where = fileName_;
  if (at) where += ": object \"" + ObjectPath(at) + "\"";
  throw ContentError(where + ": " + what);
}

std::vector<DormantTree> ObjectBuilder::BuildAll(const nlohmann::json& objects) {
  if (!objects.is_array()) Fail(nullptr, "\"objects\" must be a list of objects");
  std::vector<DormantTree> trees(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    trees[i].root = Build(objects[i], nullptr, trees[i], "Object", 0);
    // Recorded in list order, which is the order ResolveObject searches for absolute paths.
    roots_.push_back(trees[i].root);
  }
  // Waits for the whole list: a field in entry 0 may name "/B" although B is entry 1.
  for (const PendingFields& p : pending_) ApplyFields(p);
  // The entries point into the caller's JSON and at the built components, so none may stay queued
  // for a later call.
  pending_.clear();
  return trees;
}

DormantTree ObjectBuilder::BuildOne(const nlohmann::json& object, const std::string& defaultName) {
  DormantTree tree;
  tree.root = Build(object, nullptr, tree, defaultName, 0);
  // Makes the tree's own root reachable by absolute paths from its fields.
  roots_.push_back(tree.root);
  for (const PendingFields& p : pending_) ApplyFields(p);
  pending_.clear();
  return tree;
}

GameObject* ObjectBuilder::Build(const nlohmann::json& desc, Transform* parent, DormantTree& tree,
                                 const std::string& defaultName, int depth) {
  // The object does not exist yet, so early complaints name its parent, or just the file for a
  // root.
  const GameObject* context = parent ? &parent->gameObject() : nullptr;
  if (!desc.is_object()) Fail(context, "an object description must be a JSON object");
  for (const auto& [key, value] : desc.items())
    if (!kObjectKeys.count(key)) Fail(context, "unknown key \"" + key + "\" in an object description");
  auto text = [&](const char* key, const std::string& fallback) {
    if (!desc.contains(key)) return fallback;
    if (!desc[key].is_string()) Fail(context, std::string("\"") + key + "\" must be a text");
    return desc[key].get<std::string>();
  };

  GameObject* o = nullptr;
  if (desc.contains("template")) {
    const std::string name = text("template", "");
    GameObject* original = nullptr;
    try {
      original = &runtime_.LoadTemplate(name);
    } catch (const ContentError& e) {
      Fail(context, "template \"" + name + "\" cannot be loaded: " + e.what());
    }
    DormantTree copy = Clone(runtime_, *original);
    // Taken before the copy is moved into the tree that will own its objects.
    o = copy.root;
    tree.Absorb(std::move(copy));
  } else {
    tree.objects.push_back(runtime_.MakeDormant(defaultName));
    o = tree.objects.back().get();
  }
  // The fallback is the current value, so a template's name survives unless the description gives
  // one. The tag below works the same way.
  o->SetName(text("name", o->name()));
  if (parent) o->transform().SetParent(parent, false);
  o->SetTag(text("tag", o->tag()));
  // Where the object stands is worded only for a complaint: thousands of objects have none.
  std::optional<ContentValue> described;
  const auto value = [&]() -> const ContentValue& {
    // Built at most once per object. The name and parent are set above, so the path in its
    // messages is the final one.
    if (!described) described.emplace(desc, fileName_, "object \"" + ObjectPath(o) + "\"");
    return *described;
  };
  if (desc.contains("layer")) {
    const auto& l = desc["layer"];
    // A text is looked up as a name, so "5" is not read as layer 5. A value that is neither text
    // nor number becomes -1 and fails the check below.
    const int layer = l.is_string() ? runtime_.LayerFromName(l.get<std::string>())
                      : l.is_number() ? static_cast<int>(value()["layer"].Whole(0, 31)) : -1;
    if (layer < 0) Fail(o, "\"layer\" must be a layer name or a number from 0 to 31");
    o->SetLayer(layer);
  }
  if (desc.contains("active")) o->activeSelf_ = value()["active"].Flag();
  Transform& t = o->transform();
  const auto number = [&](const nlohmann::json& v, auto&& at) {
    return ReadFloat(v, [&](const std::string& what) { at().Fail(what); });
  };
  // Two numbers keep the depth the object (or its template) had.
  const auto vec3 = [&](const char* key, Vec3 fallback) {
    const nlohmann::json& v = desc[key];
    if (!v.is_array() || v.size() < 2 || v.size() > 3) value()[key].ExpectList(2, 3);
    const auto element = [&](size_t i) { return number(v[i], [&] { return value()[key][i]; }); };
    // With [3, 4] on a template at depth 2 the result is (3, 4, 2); a third element replaces the
    // depth.
    return Vec3{element(0), element(1), v.size() > 2 ? element(2) : fallback.z};
  };
  if (desc.contains("position")) t.SetLocalPosition(vec3("position", t.localPosition()));
  if (desc.contains("scale")) t.SetLocalScale(vec3("scale", t.localScale()));
  if (desc.contains("rotation")) t.SetLocalRotation(number(desc["rotation"], [&] { return value()["rotation"]; }));

  if (desc.contains("components")) {
    const auto& list = desc["components"];
    if (!list.is_array()) Fail(o, "\"components\" must be a list");
    // Components from the template, each changed by at most one entry, so that an object may
    // list the same type twice (a body with two hinge joints).
    const size_t inherited = o->components_.size();
    std::vector<bool> taken(inherited, false);
    for (const auto& c : list) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(o, "each component needs a \"type\" text");
      const std::string typeName = c["type"].get<std::string>();
      const ComponentType* type = ComponentRegistry::Global().Find(typeName);
      if (!type) Fail(o, "unknown component \"" + typeName + "\"");
      // A component listed on a template instance changes the template's own, if it has one.
      Component* target = nullptr;
      // With one inherited hinge and two hinge entries, the first entry claims index 0 and the
      // second finds it taken, so it appends a new component.
      for (size_t i = 0; i < inherited && !target; ++i)
        if (!taken[i] && &o->components_[i]->componentType() == type) {
          target = o->components_[i].get();
          taken[i] = true;
        }
      if (!target) {
        o->components_.push_back(type->create());
        // Points at the component itself, not at its slot in the vector, so it stays valid when
        // later entries make the vector grow.
        target = o->components_.back().get();
        target->owner_ = o;
      }
      // Stores the address of the JSON entry, so the document must stay alive and unmodified until
      // ApplyFields has run.
      pending_.push_back({target, o, &c});
    }
  }
  if (desc.contains("children")) {
    const auto& list = desc["children"];
    if (!list.is_array()) Fail(o, "\"children\" must be a list");
    // A root has depth 0, so objects at depth 64 can exist but may not have a "children" key, even
    // with an empty list. Levels that come from a cloned template are not counted.
    if (depth >= kMaxDepth) Fail(o, "children nested deeper than " + std::to_string(kMaxDepth) + " levels");
    for (const auto& child : list) Build(child, &t, tree, "Object", depth + 1);
  }
  return o;
}

// Loads only the keys present in the entry; other fields keep the value from construction or from
// the template's copy.
void ObjectBuilder::ApplyFields(const PendingFields& p) {
  Component& c = *p.component;
  const std::string& typeName = c.componentType().name;
  const auto fields = CollectFields(c);
  for (const auto& [key, value] : p.fields->items()) {
    if (key == "type") continue;
    FieldContext ctx(runtime_, roots_, *p.object, fileName_, typeName, key);
    // Handled apart from the declared fields, because it sets the component's own flag and has no
    // codec.
    if (key == "enabled") {
      if (!value.is_boolean()) ctx.Fail("expected true or false");
      c.enabled_ = value.get<bool>();
      continue;
    }
    const FieldEntry* entry = nullptr;
    // The search does not stop at a match, so the last of several fields with the same name is
    // used.
    for (const FieldEntry& f : fields)
      if (key == f.name) entry = &f;
    if (!entry) throw ContentError(fileName_ + ": object \"" + ObjectPath(p.object) + "\": " + typeName +
                                   " has no field \"" + key + "\"");
    entry->codec->Load(entry->field, value, ctx);
  }
}

// Works in two passes: the first creates all objects and components and records original-to-copy
// pairs in the map, the second copies the fields.
DormantTree ObjectBuilder::Clone(Runtime& runtime, const GameObject& original) {
  DormantTree tree;
  CloneMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  // Copies one object and its subtree; returns the copy.
  auto copyObject = [&](auto& self, const GameObject& src, Transform* parent) -> GameObject* {
    tree.objects.push_back(runtime.MakeDormant(src.name()));
    GameObject* dst = tree.objects.back().get();
    map[&src] = dst;
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->activeSelf_ = src.activeSelf_;
    const Transform& st = src.transform();
    Transform& dt = dst->transform();
    if (parent) dt.SetParent(parent, false);
    dt.SetLocalPositionAndRotation(st.localPosition(), st.localRotation());
    dt.SetLocalScale(st.localScale());
    dst->components_.reserve(src.components_.size());
    for (const auto& c : src.components_) {
      // A destroyed component gets no copy and no map entry; destroyed children below are left out
      // with their whole subtree.
      if (c->destroyed_) continue;
      dst->components_.push_back(c->componentType().create());
      Component* copy = dst->components_.back().get();
      copy->owner_ = dst;
      copy->enabled_ = c->enabled_;
      map[c.get()] = copy;
      pairs.emplace_back(c.get(), copy);
    }
    for (const Transform* child : st.children())
      if (!child->gameObject().destroyed()) self(self, child->gameObject(), &dt);
    return dst;
  };
  tree.root = copyObject(copyObject, original, nullptr);
  // Runs after the whole tree is copied, so a parent's reference to a child already finds the
  // child's copy in the map.
  for (auto& [src, dst] : pairs) {
    const auto from = CollectFields(*src);
    const auto to = CollectFields(*dst);
    // Fields are paired by position, which relies on CollectFields listing them in the same order
    // for two components of one type.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) from[i].codec->Copy(to[i].field, from[i].field, map);
  }
  return tree;
}

}  // namespace host
