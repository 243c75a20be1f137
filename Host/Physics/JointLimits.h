#pragma once
// Translation limits of a slider joint, as content writes them: {"min": -1.5, "max": 3.3} or [-1.5, 3.3].

#include "Host/Core/Fields.h"

namespace host {

/// Lower and upper translation along a slider joint's axis, in world units from its anchor.
struct JointLimits {
  float min = 0;
  float max = 0;
  constexpr bool operator==(const JointLimits&) const = default;
};

template <>
struct Codec<JointLimits> : ValueCodec<JointLimits> {
  void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
    auto& l = *static_cast<JointLimits*>(f);
    if (v.is_array()) {
      const auto n = JsonFloats(v, 2, ctx);
      l = {n[0], n[1]};
    } else if (v.is_object() && v.size() == 2 && v.contains("min") && v.contains("max")) {
      l = {static_cast<float>(JsonNumber(v["min"], ctx)), static_cast<float>(JsonNumber(v["max"], ctx))};
    } else {
      ctx.Fail("expected limits as {\"min\": number, \"max\": number} or [min, max]");
    }
    if (l.min > l.max) ctx.Fail("the lower limit is above the upper limit");
  }
  nlohmann::json Dump(const void* f) const override {
    const auto& l = *static_cast<const JointLimits*>(f);
    return {{"min", l.min}, {"max", l.max}};
  }
};

}  // namespace host
