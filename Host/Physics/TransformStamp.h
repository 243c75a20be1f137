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
  /// True when `t` still stands as stamped.
  bool Matches(const Transform& t) const {
    const Affine p = t.parent() ? t.parent()->localToWorld() : Affine{};
    return t.localPosition() == position && t.localRotation() == rotation && t.localScale() == scale &&
           t.parent() == parent && p.a == parentWorld.a && p.b == parentWorld.b && p.c == parentWorld.c &&
           p.d == parentWorld.d && p.tx == parentWorld.tx && p.ty == parentWorld.ty;
  }
};

}  // namespace host
