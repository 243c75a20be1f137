#pragma once
// Conversions between the runtime's value types and Box2D's, shared by the physics sources.

#include <box2d/b2_math.h>

#include <numbers>

#include "Host/Core/Math.h"

namespace host {

/// Box2D vector of a runtime vector.
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
/// Runtime vector of a Box2D vector.
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
/// Degrees to radians.
constexpr float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
/// Radians to degrees.
constexpr float Degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

/// True when both transforms are bit for bit the same (the cheap "has it moved" test).
inline bool SameAffine(const Affine& p, const Affine& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}
/// True when the plane parts of both transforms agree within `eps`.
inline bool NearAffine(const Affine& p, const Affine& q, float eps = 1e-4f) {
  auto near = [eps](float x, float y) { return std::abs(x - y) <= eps; };
  return near(p.a, q.a) && near(p.b, q.b) && near(p.c, q.c) && near(p.d, q.d) && near(p.tx, q.tx) &&
         near(p.ty, q.ty);
}
/// The rigid part (translation and rotation) of a world matrix, as a body carries it.
inline Affine RigidPart(const Affine& m) { return Affine::TRS(m.Translation(), m.RotationDegrees(), {1, 1, 1}); }
/// Maps the object-local geometry of `object` into the frame of a body placed at `body`'s rigid part.
inline Affine RelativeTo(const Affine& body, const Affine& object) { return RigidPart(body).Inverse() * object; }

}  // namespace host
