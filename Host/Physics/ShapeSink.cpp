/*
 * Turns collider shapes into Box2D fixtures. Each shape is mapped into the body's frame first and
 * checked there, so the size limits apply to the scaled result. A shape that fails sets the
 * problem text and creates no fixture; one that passes goes through a shared step that attaches it
 * and records the fixture.
 */
#include "Host/Physics/ShapeSink.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "Host/Physics/PhysicsMath.h"

namespace host {

namespace {
// Box2D welds corners closer than this and cannot take slivers thinner than it.
constexpr float kMinExtent = 4 * b2_linearSlop;

// Positive when the path o, a, b turns left, negative when it turns right.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }
}  // namespace

b2Vec2 ShapeSink::Map(Vec2 p) const { return ToB2(toBody_.Point(Vec3(p)).xy()); }

void ShapeSink::Add(const b2Shape& shape) {
  // Works on a copy, so the stored definition never points at a caller's local shape; Box2D clones
  // the shape itself.
  b2FixtureDef def = def_;
  def.shape = &shape;
  out_.push_back(body_.CreateFixture(&def));
}

void ShapeSink::Polygon(std::span<const Vec2> corners) {
  const int n = static_cast<int>(corners.size());
  if (n < 3 || n > b2_maxPolygonVertices) {
    problem_ = "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, not " + std::to_string(n);
    return;
  }
  b2Vec2 v[b2_maxPolygonVertices];
  for (int i = 0; i < n; ++i) v[i] = Map(corners[static_cast<size_t>(i)]);
  // Convex means every turn goes the same way; a mirroring scale only flips that way.
  float area = 0;
  int left = 0, right = 0;
  for (int i = 0; i < n; ++i) {
    // The indices wrap: with 4 corners, i = 3 looks at corners 3, 0 and 1.
    const b2Vec2 a = v[i], b = v[(i + 1) % n], c = v[(i + 2) % n];
    if (b2Distance(a, b) < kMinExtent) {
      problem_ = "two corners of the polygon (nearly) coincide";
      return;
    }
    const float turn = Cross(a, b, c);
    if (turn > 0) ++left;
    if (turn < 0) ++right;
    // Sums to twice the signed area: a unit square gives 2 or -2 by winding, hence the halving
    // below.
    area += b2Cross(a, b);
  }
  if (left && right) {
    problem_ = "the polygon is not convex";
    return;
  }
  if (std::abs(area) * 0.5f < kMinExtent * kMinExtent) {
    problem_ = "the polygon has (nearly) no area";
    return;
  }
  // Right turns mean clockwise corners; they are handed to Box2D counter-clockwise.
  if (right) std::reverse(v, v + n);
  b2PolygonShape shape;
  shape.Set(v, n);
  Add(shape);
}

void ShapeSink::Circle(Vec2 centre, float radius) {
  const Vec3 s = toBody_.Scale();
  // A circle can't become an ellipse: radius 0.5 under scale (2, -3) gives 1.5.
  const float r = radius * std::max(std::abs(s.x), std::abs(s.y));
  if (!(r >= kMinExtent)) {
    problem_ = "the circle's radius is (nearly) zero";
    return;
  }
  b2CircleShape shape;
  shape.m_p = Map(centre);
  shape.m_radius = r;
  Add(shape);
}

void ShapeSink::Edge(Vec2 a, Vec2 b) {
  const b2Vec2 p = Map(a), q = Map(b);
  if (b2Distance(p, q) < kMinExtent) {
    problem_ = "an edge segment has (nearly) no length";
    return;
  }
  b2EdgeShape shape;
  shape.SetTwoSided(p, q);
  Add(shape);
}

}  // namespace host
