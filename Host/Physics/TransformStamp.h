#pragma once
// What a transform's world placement is made of, to tell cheaply whether the game moved it:
// comparing these costs less than recomputing the world matrix a body's own write made stale.

#include "Host/Core/Transform.h"

namespace host {

struct TransformStamp {
  Vec3 position{};               ///< local position
  float rotation = 0;            ///< local rotation
  Vec3 scale{};                  ///< local scale
  const Transform* parent = nullptr;
  Affine parentWorld;            ///< the parent's world matrix (identity at the root)

  /// The stamp of `t` as it stands.
  static TransformStamp Of(const Transform& t) {
    return {t.localPosition(), t.localRotation(), t.localScale(), t.parent(),
            t.parent() ? t.parent()->localToWorld() : Affine{}};
  }
  /// True when nothing that places the transform differs.
  bool operator==(const TransformStamp& o) const {
    return position == o.position && rotation == o.rotation && scale == o.scale && parent == o.parent &&
           parentWorld.a == o.parentWorld.a && parentWorld.b == o.parentWorld.b && parentWorld.c == o.parentWorld.c &&
           parentWorld.d == o.parentWorld.d && parentWorld.tx == o.parentWorld.tx && parentWorld.ty == o.parentWorld.ty;
  }
};

}  // namespace host
