#pragma once
// Designer-set values and references, declared once per component class:
//
//   void Fields(host::FieldVisitor& f) override { f("worldTime", worldTime); f("player", player); }
//
// The same declaration serves loading content by field name, cloning templates (references into
// the cloned tree are remapped to the copy) and readable dumps. Each C++ field type has a codec.

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Host/Core/Assets.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/ContentValue.h"
#include "Host/Core/GameObject.h"
#include "Host/Core/Math.h"
#include "Host/Core/Ref.h"
#include "Host/Core/Template.h"

namespace host {

/// Maps the objects and components of an original tree to their copies.
using CloneMap = std::unordered_map<const Tracked*, Tracked*>;

/// What a codec needs to read a value: where references are resolved from, and for messages.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// The object named by `path` (relative to the field's object, or absolute from the file's
  /// root with a leading '/'), or null.
  virtual GameObject* ResolveObject(const std::string& path) = 0;
  /// The template of that name, loading it when needed; throws ContentError when missing.
  virtual GameObject* ResolveTemplate(const std::string& name) = 0;
  /// Throws a ContentError for the current field with this complaint.
  [[noreturn]] virtual void Fail(const std::string& what) = 0;
  /// The runtime the content is read into, whose finders name its assets.
  virtual Runtime& runtime() = 0;
};

/// Reads, writes and copies one C++ field type.
class FieldCodec {
 public:
  virtual ~FieldCodec() = default;
  /// Sets the field from content.
  virtual void Load(void* field, const nlohmann::json& value, LoadContext& ctx) const = 0;
  /// The field as content (references as object names).
  virtual nlohmann::json Dump(const void* field) const = 0;
  /// Copies a field of the original into the copy, remapping references through `map`.
  virtual void Copy(void* dst, const void* src, const CloneMap& map) const = 0;
};

template <class T, class = void>
struct Codec;  // specialised per field type below; Codec<T>::Get() is the single instance

/// Visits the declared fields of a component.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  /// One field: its name, its storage, and how to read, write and copy it.
  virtual void Visit(const char* name, void* field, const FieldCodec& codec) = 0;

  template <class T>
  void operator()(const char* name, T& field) { Visit(name, &field, Codec<T>::Get()); }
};

/// One visited field.
struct FieldEntry {
  const char* name;
  void* field;
  const FieldCodec* codec;
};
/// The declared fields of a component, in declaration order.
std::vector<FieldEntry> CollectFields(Component& c);
/// A component's declared fields as a JSON object.
nlohmann::json DumpFields(Component& c);

// ---- codecs ----------------------------------------------------------------------------------

template <class T>
struct ValueCodec : FieldCodec {
  static const FieldCodec& Get() { static const Codec<T> c; return c; }
  void Copy(void* dst, const void* src, const CloneMap&) const override {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
  }
};

/// Reads a number that a float holds, failing with a clear message otherwise.
double JsonNumber(const nlohmann::json& v, LoadContext& ctx);
/// Reads a whole number from `lo` to `hi`, range-checked before it is converted.
long long JsonWhole(const nlohmann::json& v, long long lo, long long hi, LoadContext& ctx);
/// Reads an array of exactly n numbers.
std::vector<float> JsonFloats(const nlohmann::json& v, size_t n, LoadContext& ctx);

/// The values an enumeration field may take in content, each with the name content may write
/// instead of its number. Specialise it beside every enum that is a component's field:
///   template <> struct host::EnumValues<Rigidbody2D::BodyType> {
///     static constexpr std::pair<const char*, Rigidbody2D::BodyType> all[] = {{"Dynamic", ...}, ...};
///   };
template <class E>
struct EnumValues;

/// The content name of `v`, or null for a value the enumeration does not list.
template <class E>
const char* EnumName(E v) {
  for (const auto& [name, value] : EnumValues<E>::all)
    if (value == v) return name;
  return nullptr;
}

template <>
struct Codec<bool> : ValueCodec<bool> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    if (!v.is_boolean()) ctx.Fail("expected true or false");
    *static_cast<bool*>(f) = v.get<bool>();
  }
  nlohmann::json Dump(const void* f) const override { return *static_cast<const bool*>(f); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : ValueCodec<T> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    if constexpr (std::is_integral_v<T>) {
      // Whatever the field holds, and no more: 1e10 is refused by an int, not wrapped round.
      constexpr long long lo = static_cast<long long>(std::numeric_limits<T>::min());
      constexpr long long hi = std::numeric_limits<T>::max() > std::numeric_limits<long long>::max()
                                   ? std::numeric_limits<long long>::max()
                                   : static_cast<long long>(std::numeric_limits<T>::max());
      *static_cast<T*>(f) = static_cast<T>(JsonWhole(v, lo, hi, ctx));
    } else {
      *static_cast<T*>(f) = static_cast<T>(JsonNumber(v, ctx));
    }
  }
  nlohmann::json Dump(const void* f) const override { return *static_cast<const T*>(f); }
};

/// Enumerations are written as their numbers or their names, and only the values they list.
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> : ValueCodec<T> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    for (const auto& [name, value] : EnumValues<T>::all)
      if ((v.is_string() && v.get<std::string>() == name) ||
          (v.is_number() && v == static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)))) {
        *static_cast<T*>(f) = value;
        return;
      }
    std::string known;
    for (const auto& [name, value] : EnumValues<T>::all)
      known += (known.empty() ? "" : ", ") + std::to_string(static_cast<long long>(value)) + " (" + name + ")";
    ctx.Fail("expected one of " + known + ", not " + Shown(v));
  }
  nlohmann::json Dump(const void* f) const override {
    return static_cast<std::underlying_type_t<T>>(*static_cast<const T*>(f));
  }
};

template <>
struct Codec<std::string> : ValueCodec<std::string> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    if (!v.is_string()) ctx.Fail("expected a text");
    *static_cast<std::string*>(f) = v.get<std::string>();
  }
  nlohmann::json Dump(const void* f) const override { return *static_cast<const std::string*>(f); }
};

template <>
struct Codec<Vec2> : ValueCodec<Vec2> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    const auto n = JsonFloats(v, 2, ctx);
    *static_cast<Vec2*>(f) = {n[0], n[1]};
  }
  nlohmann::json Dump(const void* f) const override {
    const auto& p = *static_cast<const Vec2*>(f);
    return {p.x, p.y};
  }
};

template <>
struct Codec<Vec3> : ValueCodec<Vec3> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    const auto n = JsonFloats(v, 3, ctx);
    *static_cast<Vec3*>(f) = {n[0], n[1], n[2]};
  }
  nlohmann::json Dump(const void* f) const override {
    const auto& p = *static_cast<const Vec3*>(f);
    return {p.x, p.y, p.z};
  }
};

/// Colours: [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> : ValueCodec<Color> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override;
  nlohmann::json Dump(const void* f) const override {
    const auto& c = *static_cast<const Color*>(f);
    return {c.r, c.g, c.b, c.a};
  }
};

/// Human-readable name of a referenced object: its path from its root.
std::string ObjectPath(const GameObject* o);

/// References to scene objects: a path, or null.
template <>
struct Codec<Ref<GameObject>> : FieldCodec {
  static const FieldCodec& Get() { static const Codec c; return c; }
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    auto& r = *static_cast<Ref<GameObject>*>(f);
    if (v.is_null()) { r = nullptr; return; }
    if (!v.is_string()) ctx.Fail("expected the path of an object");
    GameObject* o = ctx.ResolveObject(v.get<std::string>());
    if (!o) ctx.Fail("no object at path \"" + v.get<std::string>() + "\"");
    r = o;
  }
  nlohmann::json Dump(const void* f) const override;
  void Copy(void* dst, const void* src, const CloneMap& map) const override;
};

/// References to a component: the path of its object; the first component of the field's type there.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> : FieldCodec {
  static const FieldCodec& Get() { static const Codec c; return c; }
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    auto& r = *static_cast<Ref<T>*>(f);
    if (v.is_null()) { r = nullptr; return; }
    if (!v.is_string()) ctx.Fail("expected the path of an object");
    GameObject* o = ctx.ResolveObject(v.get<std::string>());
    if (!o) ctx.Fail("no object at path \"" + v.get<std::string>() + "\"");
    T* c = o->template GetComponent<T>();
    if (!c) ctx.Fail("object \"" + v.get<std::string>() + "\" has no " + T::StaticType().name);
    r = c;
  }
  nlohmann::json Dump(const void* f) const override {
    const T* c = static_cast<const Ref<T>*>(f)->get();
    return c ? nlohmann::json(ObjectPath(&c->gameObject())) : nlohmann::json();
  }
  void Copy(void* dst, const void* src, const CloneMap& map) const override {
    T* c = static_cast<const Ref<T>*>(src)->get();
    const auto it = c ? map.find(c) : map.end();
    *static_cast<Ref<T>*>(dst) = it == map.end() ? c : static_cast<T*>(static_cast<Component*>(it->second));
  }
};

/// Templates: by name.
template <>
struct Codec<Template> : FieldCodec {
  static const FieldCodec& Get() { static const Codec c; return c; }
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override;
  nlohmann::json Dump(const void* f) const override;
  void Copy(void* dst, const void* src, const CloneMap&) const override {
    *static_cast<Template*>(dst) = *static_cast<const Template*>(src);
  }
};

/// Assets (sprites, clips, controllers, ...): by name, through the runtime's asset library of T.
template <class T>
struct Codec<Asset<T>> : ValueCodec<Asset<T>> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    auto& a = *static_cast<Asset<T>*>(f);
    if (v.is_null()) { a = {}; return; }
    if (!v.is_string()) ctx.Fail("expected the name of an asset");
    std::string error;
    const T* p = AssetLibrary<T>::Find(ctx.runtime(), v.get<std::string>(), error);
    if (!p) ctx.Fail(error);
    a = Asset<T>{v.get<std::string>(), p};
  }
  nlohmann::json Dump(const void* f) const override {
    const auto& a = *static_cast<const Asset<T>*>(f);
    return a.ptr ? nlohmann::json(a.name) : nlohmann::json();
  }
};

/// Lists of anything above.
template <class T>
struct Codec<std::vector<T>> : FieldCodec {
  static const FieldCodec& Get() { static const Codec c; return c; }
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    if (!v.is_array()) ctx.Fail("expected a list");
    auto& out = *static_cast<std::vector<T>*>(f);
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) Codec<T>::Get().Load(&out[i], v[i], ctx);
  }
  nlohmann::json Dump(const void* f) const override {
    nlohmann::json out = nlohmann::json::array();
    for (const T& e : *static_cast<const std::vector<T>*>(f)) out.push_back(Codec<T>::Get().Dump(&e));
    return out;
  }
  void Copy(void* dst, const void* src, const CloneMap& map) const override {
    const auto& s = *static_cast<const std::vector<T>*>(src);
    auto& d = *static_cast<std::vector<T>*>(dst);
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) Codec<T>::Get().Copy(&d[i], &s[i], map);
  }
};

}  // namespace host
