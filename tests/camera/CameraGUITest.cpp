// The interface camera: twenty units wide on every screen, and objects lined up with its edges.

#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Scripts/Camera/Aligned.h"
#include "Scripts/Camera/CameraGUI.h"
#include "tests/camera/PadSceneFixture.h"

namespace {

// Checks that the interface camera fits its orthographic size to the screen and that objects
// placed by its edges follow. OnScreen starts the real game scene and measures the camera and both
// pads; Align builds a bare runtime with one camera and one panel, so margins and scales can be
// varied alone. Both expect half the view's height to be 10 * height / width, as 1080x2160 gives
// 20.
struct ScreenCase {
  int width, height;
  float halfHeight;
};

class OnScreen : public PadScene, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(OnScreen, TheViewIsTwentyUnitsWideAndThePadsRestOnItsBottomEdge) {
  const ScreenCase& c = GetParam();
  // Load asserts inside a void helper, where a failure returns from that helper alone; the wrapper
  // stops the test before it reads a scene that did not start.
  ASSERT_NO_FATAL_FAILURE(Start(0, 0, host::Screen::Desktop(c.width, c.height)));
  Frames(30);  // physics steps put each pad back where it started: that must be the aligned place
  const host::Camera& cam = *control().GetComponent<host::Camera>();
  EXPECT_FLOAT_EQ(cam.orthographicSize, c.halfHeight);
  EXPECT_FLOAT_EQ(2 * cam.orthographicSize * cam.aspect(), 20);
  const float bottom = control().transform().position().y - c.halfHeight;
  for (bool front : {false, true}) {
    const host::Transform& t = pad(front).transform();
    EXPECT_NEAR(t.position().y, bottom + 2 * t.lossyScale().y / 3 + 0.5f, 1e-4f) << front;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, OnScreen,
                         ::testing::Values(ScreenCase{1080, 2160, 20}, ScreenCase{1920, 1080, 5.625f},
                                           ScreenCase{1080, 1920, 17.777779f}));

// The panel sits two thirds of its world y scale plus the margin inside its edge: at the bottom
// with scales 2 and 1.5 and no margin, that is 3 - 20 + 2 * 3 / 3 = -15. A negative margin pushes
// it outwards.
struct AlignCase {
  bool top;
  float margin;
  float parentScale, ownScale;  // the world y scale is their product
  float y;                      // with the camera at y 3
};

class Align : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Align, PutsTheObjectAtAnEdgeOfTheView) {
  const AlignCase& c = GetParam();
  RegisterGameComponents();
  host::RegisterHostComponents();
  host::RuntimeDef def;
  def.screen = host::Screen::Desktop(1080, 2160);
  host::Runtime rt(def);
  rt.log().SetEcho(false);
  host::GameObject& ui = rt.CreateObject("Interface Camera");
  ui.SetTag("Control");
  ui.transform().SetPosition({5, 3, -10});
  ui.AddComponent<host::Camera>();
  ui.AddComponent<CameraGUI>();
  host::GameObject& holder = rt.CreateObject("Holder");
  holder.transform().SetLocalScale({1, c.parentScale, 1});
  host::GameObject& g = rt.CreateObject("Panel", &holder.transform());
  g.transform().SetLocalPosition({4, 0, 2});
  g.transform().SetLocalScale({1, c.ownScale, 1});
  Aligned& a = g.AddComponent<Aligned>();
  a.top = c.top;
  a.margin = c.margin;
  rt.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(ui.GetComponent<host::Camera>()->orthographicSize, 20);
  EXPECT_EQ(a.c.get(), ui.GetComponent<CameraGUI>());
  EXPECT_FLOAT_EQ(g.transform().position().y, c.y);
  EXPECT_FLOAT_EQ(g.transform().position().x, 4);
  EXPECT_FLOAT_EQ(g.transform().position().z, 2);
}

INSTANTIATE_TEST_SUITE_P(Edges, Align,
                         ::testing::Values(AlignCase{true, 0.5f, 1, 1.5f, 3 + 18.5f},
                                           AlignCase{false, 0.5f, 1, 1.5f, 3 - 18.5f},
                                           AlignCase{false, 0, 2, 1.5f, 3 - 20 + 2},
                                           AlignCase{true, -1, 0.5f, 6, 3 + 20 - 2 + 1}));

}  // namespace
