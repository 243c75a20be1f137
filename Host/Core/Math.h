#pragma once
// Small value types of the runtime: vectors, colours and the 2D-plus-depth affine transform.

#include <cmath>

namespace host {

/// A 2D vector in world units.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  /// Euclidean length.
  float Length() const { return std::sqrt(x * x + y * y); }
  /// Dot product.
  constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

/// A 3D vector: x and y on the screen plane, z into the screen.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  /// Component-wise product.
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  /// The x and y components.
  constexpr Vec2 xy() const { return {x, y}; }
  /// Euclidean length.
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// A colour with red, green, blue and alpha in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

/// Linear interpolation.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
/// Linear interpolation of each component.
constexpr Color Lerp(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}; }

/// An affine transform of the plane (2x2 linear part and translation) with an independent depth
/// axis. Rotations are about z only, so this is all a scene transform ever needs, at a fraction
/// of the cost of a 4x4 matrix.
struct Affine {
  // | a c | tx
  // | b d | ty      z' = sz * z + tz
  float a = 1, b = 0, c = 0, d = 1, sz = 1;
  float tx = 0, ty = 0, tz = 0;

  /// Translation, then rotation by `degrees` about z, then scale (applied to points in that reverse order).
  static Affine TRS(Vec3 t, float degrees, Vec3 s);
  /// This transform applied after `o` (this * o). Inline: a moving layer's visible tiles each
  /// need one per frame.
  constexpr Affine operator*(const Affine& o) const {
    Affine m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.sz = sz * o.sz;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.tz = sz * o.tz + tz;
    return m;
  }
  /// The inverse; a singular transform gives the identity.
  Affine Inverse() const;
  /// Maps a point.
  constexpr Vec3 Point(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
  /// Maps a direction (no translation).
  constexpr Vec3 Vector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, sz * v.z}; }
  /// The translation.
  constexpr Vec3 Translation() const { return {tx, ty, tz}; }
  /// Rotation of the x axis in degrees, in (-180, 180].
  float RotationDegrees() const;
  /// Length of the mapped axes; x or y negative when the transform mirrors.
  Vec3 Scale() const;
};

}  // namespace host
