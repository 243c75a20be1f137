#pragma once
// Content codec for plain records of named templates and template lists (a library tier, a
// generator's own presets): { "NAME": TEMPLATE, "LIST": [TEMPLATE, ...], ... }.
// T provides `template <class F> static void Each(T&, F&& f)` calling f(name, Template&) or
// f(name, std::vector<Template>&) for each member.

#include <string>
#include <type_traits>
#include <vector>

#include "Host/Core/Fields.h"

template <class T>
struct TemplateSetCodec : host::FieldCodec {
  void Load(void* field, const nlohmann::json& value, host::LoadContext& ctx) const override {
    if (!value.is_object()) ctx.Fail("expected an object of templates and template lists by name");
    T& set = *static_cast<T*>(field);
    set = T{};
    for (const auto& item : value.items()) {
      // Named, not a structured binding: clang before 16 cannot capture a binding in a lambda.
      const std::string& key = item.key();
      const nlohmann::json& v = item.value();
      bool found = false;
      T::Each(set, [&](const std::string& name, auto& member) {
        if (name != key) return;
        found = true;
        host::Codec<std::decay_t<decltype(member)>>::Get().Load(&member, v, ctx);
      });
      if (!found) ctx.Fail("unknown member \"" + key + "\"");
    }
  }
  nlohmann::json Dump(const void* field) const override {
    T& set = *const_cast<T*>(static_cast<const T*>(field));
    nlohmann::json out = nlohmann::json::object();
    T::Each(set, [&](const std::string& name, auto& member) {
      out[name] = host::Codec<std::decay_t<decltype(member)>>::Get().Dump(&member);
    });
    return out;
  }
  void Copy(void* dst, const void* src, const host::CloneMap&) const override {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
  }
};
