/*
 * Composes, inverts and decomposes the affine transform, working on its 2x2 part and its depth
 * axis separately.
 */
#include "Host/Core/Math.h"

#include <numbers>

namespace host {

Affine Affine::TRS(Vec3 t, float degrees, Vec3 s) {
  Affine m;
  if (degrees == 0.0f) {
    m.a = s.x;
    m.d = s.y;
  } else {
    const double r = degrees * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
  }
  m.sz = s.z;
  m.tx = t.x;
  m.ty = t.y;
  m.tz = t.z;
  return m;
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  if (det == 0.0f || sz == 0.0f) return {};
  Affine m;
  m.a = d / det;
  m.b = -b / det;
  m.c = -c / det;
  m.d = a / det;
  m.sz = 1.0f / sz;
  // Uses the already inverted 2x2 part, so this must follow the four lines above.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  m.tz = -tz / sz;
  return m;
}

float Affine::RotationDegrees() const {
  return static_cast<float>(std::atan2(b, a) * 180.0 / std::numbers::pi);
}

Vec3 Affine::Scale() const {
  const float sx = std::sqrt(a * a + b * b);
  float sy = std::sqrt(c * c + d * d);
  // A mirror is reported on y: scale (-1, 1) unrotated reads back as (1, -1) with a rotation of
  // 180 degrees.
  if (a * d - b * c < 0) sy = -sy;
  return {sx, sy, sz};
}

}  // namespace host
