#pragma once
// A fading ribbon behind a moving object. Points older than `time` seconds drop off; a negative
// time means no trail at all.

#include <deque>

#include "Host/Video/Renderer.h"

namespace host {

class TrailRenderer : public Renderer {
  BOGIE_COMPONENT(TrailRenderer)
 public:
  void Fields(FieldVisitor& f) override;
  void LateUpdate() override;
  void OnEnable() override;
  bool Visible(const View& view) const override;
  void Emit(const View& view, DrawContext& out) override;

  float time = 0.5f;             ///< seconds a point lives; below 0: no trail
  float startWidth = 0.3f;       ///< width at the object, world units
  float endWidth = 0;            ///< width at the oldest point
  Color startColor{};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;  ///< how far the object moves before a new point is laid
  bool emitting = true;          ///< lays new points

  /// Forgets every point.
  void Clear() { points_.clear(); }
  /// Number of points of the ribbon.
  size_t pointCount() const { return points_.size(); }

 private:
  struct Point {
    Vec2 position;
    double born;
  };
  std::deque<Point> points_;
  double now_ = 0;
};

}  // namespace host
