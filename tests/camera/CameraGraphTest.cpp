// The developer's camera graph: its pool of points, and where the newest point goes as the camera
// moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Scripts/Camera/CameraMovementCanvasDebug.h"
#include "tests/support/GameRuntime.h"

namespace {

class CameraGraph : public ::testing::Test {
 protected:
  CameraGraph() : rt(MakeGameRuntime(host::RuntimeDef{})) {
    const auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [3, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Overlay", "components": [{"type": "Canvas"},
         {"type": "CameraMovementCanvasDebug", "pointPrefab": "Graph/Point", "display": "Graph", "pointCount": 256}],
       "children": [{"name": "Graph", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
                     "children": [{"name": "Point", "components": [{"type": "RectTransform", "sizeDelta": [4, 4]},
                                                                    {"type": "Image"}]}]}]}]})");
    rt->LoadSceneFromJson(scene, "graph.json");
  }
  ~CameraGraph() override { rt.reset(); }
  CameraMovementCanvasDebug& graph() { return *rt->Find("Overlay")->GetComponent<CameraMovementCanvasDebug>(); }
  host::Vec2 Anchor(size_t i) {
    const auto* r = graph().points[i]->gameObject().GetComponent<host::RectTransform>();
    EXPECT_EQ(r->anchorMin.x, r->anchorMax.x);
    EXPECT_EQ(r->anchorMin.y, r->anchorMax.y);
    return r->anchorMin;
  }
  /// One frame of 1/60 s with the camera moved to `x` first.
  void FrameWithCameraAt(float x) {
    rt->Find("Main Camera")->transform().SetPosition({x, 0, -10});
    rt->Frame(1.0 / 60);
  }
  std::unique_ptr<host::Runtime> rt;
};

TEST_F(CameraGraph, ThePoolSpreadsAcrossTheGraphAndTheTemplateHides) {
  rt->Frame(1.0 / 60);
  ASSERT_EQ(graph().points.size(), 256u);
  EXPECT_FALSE(graph().pointPrefab->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(graph().bottomPos, 3);
  // The first frame's late update already moved point 0; the others still stand where they began.
  for (size_t i : {1u, 2u, 128u, 255u}) {
    EXPECT_NEAR(Anchor(i).x, static_cast<float>(i) / 255, 1e-6f) << i;
    EXPECT_EQ(Anchor(i).y, 0);
  }
}

TEST_F(CameraGraph, ACameraAtTenUnitsASecondClimbsTheHeightEveryFiveSecondsAsTheTimeAxisWraps) {
  rt->Frame(1.0 / 60);  // point 0 at (1/300, 0)
  EXPECT_NEAR(Anchor(0).x, 1.0f / 300, 1e-6f);
  EXPECT_NEAR(Anchor(0).y, 0, 1e-6f);
  float x = 3;
  for (int f = 1; f <= 299; ++f) {
    x += 10.0f / 60;
    FrameWithCameraAt(x);
  }
  // Frame 300: 299 frames of travel, 49.83 units of 50, and five seconds on the time axis: one
  // whole wrap (summed in floats, it may land a hair short of it).
  const size_t newest = static_cast<size_t>((graph().frameCount - 1) % 256);
  EXPECT_NEAR(Anchor(newest).y, (299 * 10.0f / 60) / 50, 1e-3f);
  const float t = Anchor(newest).x;
  EXPECT_LT(std::min(t, 1 - t), 1e-3f);
  x += 10.0f / 60;
  FrameWithCameraAt(x);
  x += 10.0f / 60;
  FrameWithCameraAt(x);
  const size_t wrapped = static_cast<size_t>((graph().frameCount - 1) % 256);
  EXPECT_NEAR(Anchor(wrapped).y, (301 * 10.0f / 60 - 50) / 50, 1e-3f) << "the line starts again at the bottom";
}

TEST_F(CameraGraph, ACameraLeftOfItsStartFallsBelowTheGraph) {
  rt->Frame(1.0 / 60);
  FrameWithCameraAt(-7);
  EXPECT_NEAR(Anchor(1).y, -10.0f / 50, 1e-6f);
}

}  // namespace
