/*
 * Ties a preset's edge rails, advance and limits to content. The codec below handles each entry of
 * enterings and exits: it hands the rail reference to the reference codec and deals with the
 * height itself.
 */
#include "Scripts/World/Level/RailPreset.h"

void RailPreset::Fields(host::FieldVisitor& f) {
  f("enterings", enterings);
  f("exits", exits);
  f("width", width);
  f("outHeight", outHeight);
  f("limits", limits);
}

float RailPreset::ReferenceX() const {
  // An exit can be listed with an empty reference, so both conditions must hold before its
  // transform is read.
  if (!exits.empty() && exits[0].gameObject) return exits[0].gameObject->transform().position().x;
  return transform().position().x;
}

void host::Codec<RailPreset::PresetIntersection>::Load(void* field, const nlohmann::json& value,
                                                        LoadContext& ctx) const {
  if (!value.is_object() || !value.contains("gameObject"))
    ctx.Fail("expected { \"gameObject\": path of a rail piece, \"height\": rows }");
  auto& p = *static_cast<RailPreset::PresetIntersection*>(field);
  Codec<Ref<GameObject>>::Get().Load(&p.gameObject, value["gameObject"], ctx);
  // A missing height loads as 0, level with the preset's entrance; Dump writes the height even
  // then.
  p.height = value.contains("height") ? static_cast<float>(JsonNumber(value["height"], ctx)) : 0.0f;
}

nlohmann::json host::Codec<RailPreset::PresetIntersection>::Dump(const void* field) const {
  const auto& p = *static_cast<const RailPreset::PresetIntersection*>(field);
  return {{"gameObject", Codec<Ref<GameObject>>::Get().Dump(&p.gameObject)}, {"height", p.height}};
}

void host::Codec<RailPreset::PresetIntersection>::Copy(void* dst, const void* src, const CloneMap& map) const {
  auto& d = *static_cast<RailPreset::PresetIntersection*>(dst);
  const auto& s = *static_cast<const RailPreset::PresetIntersection*>(src);
  // The reference goes through its own codec so that the clone map is applied to it; a plain
  // struct assignment would bypass the map.
  Codec<Ref<GameObject>>::Get().Copy(&d.gameObject, &s.gameObject, map);
  d.height = s.height;
}
