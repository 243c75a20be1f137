#pragma once
// The root of a preset: a short stretch of line with its entering and exit rails, its advance to
// the next preset and the background limits of its columns.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class RailPreset : public host::Component {
  BOGIE_COMPONENT(RailPreset)
 public:
  /// A rail at the preset's left edge (entering) or right edge (exit).
  struct PresetIntersection {
    host::Ref<host::GameObject> gameObject;  ///< the rail piece
    float height = 0;                        ///< rows above the preset's entrance level
  };

  std::vector<PresetIntersection> enterings;  ///< the rails that enter, lowest first
  std::vector<PresetIntersection> exits;      ///< the rails that leave, lowest first; exits[0] is the reference
  float width = 0;                            ///< advance to the next preset's origin, in columns
  float outHeight = 0;                        ///< rise to the next preset's origin, in rows
  std::vector<host::Vec2> limits;             ///< per column: x upper, y lower rail height

  void Fields(host::FieldVisitor& f) override;

  /// World x of the first exit's rail piece, or the preset's own x when it has none.
  float ReferenceX() const;
};

/// Preset intersections in content: { "gameObject": PATH, "height": NUMBER }.
template <>
struct host::Codec<RailPreset::PresetIntersection> : host::FieldCodec {
  static const FieldCodec& Get() {
    static const Codec c;
    return c;
  }
  void Load(void* field, const nlohmann::json& value, LoadContext& ctx) const override;
  nlohmann::json Dump(const void* field) const override;
  void Copy(void* dst, const void* src, const CloneMap& map) const override;
};
