#pragma once
// Receives a collider's shapes in the collider's own local space, maps them into its body's frame
// (with the object's world scale) and creates the Box2D fixtures. Shapes Box2D cannot take
// (degenerate, concave, too many corners) are refused with a reason instead.

#include <box2d/b2_fixture.h>

#include <span>
#include <string>
#include <vector>

#include "Host/Core/Math.h"

class b2Body;

namespace host {

class ShapeSink {
 public:
  /// Fixtures go on `body`; `toBody` maps collider-local points into the body's frame; `def`
  /// carries the flags and user data every fixture gets; created fixtures are added to `out`.
  ShapeSink(b2Body& body, const Affine& toBody, const b2FixtureDef& def, std::vector<b2Fixture*>& out)
      : body_(body), toBody_(toBody), def_(def), out_(out) {}

  /// A convex polygon of 3 to 8 corners, in either winding.
  void Polygon(std::span<const Vec2> corners);
  /// A circle; the radius takes the larger of the two scale factors.
  void Circle(Vec2 centre, float radius);
  /// One straight segment.
  void Edge(Vec2 a, Vec2 b);
  /// Refuses the collider's shape for a reason of its own.
  void Refuse(std::string why) { problem_ = std::move(why); }
  /// Why the last refused shape was refused; empty when all were taken.
  const std::string& problem() const { return problem_; }

 private:
  b2Vec2 Map(Vec2 p) const;
  void Add(const b2Shape& shape);

  b2Body& body_;
  Affine toBody_;
  b2FixtureDef def_;
  std::vector<b2Fixture*>& out_;
  std::string problem_;
};

}  // namespace host
