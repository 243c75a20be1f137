// The follow camera: the view fitted to the train and the screen, following and shaking.

#include <cmath>

#include "Host/Video/Camera.h"
#include "Host/Video/View.h"
#include "Scripts/Camera/CameraFollow.h"
#include "tests/train/TrainFixture.h"

namespace {

// Start boots the camera scene in a mode and runs one frame, after which the tests move the train,
// resize the screen or set off a shake and read the camera's position and size back. The accessors
// dereference the components they find, so Start has to come first in each test.
class Follow : public TrainLine {
 protected:
  void Start(Logic::Mode mode, host::Screen screen = {}) {
    Boot(kCameraScene, mode, screen);
    FrameWithoutStep();
  }
  CameraFollow& follow() { return *object("Main Camera").GetComponent<CameraFollow>(); }
  host::Camera& cam() { return *object("Main Camera").GetComponent<host::Camera>(); }
  host::Transform& train() { return object("Train").transform(); }
  host::Vec3 at() { return object("Main Camera").transform().position(); }
};

// Width and margin are both scaled by the factor: 16 and 4 at factor 1 become 20 and 5 at 1.25,
// and 24 and 6 at 1.5.
struct ViewCase {
  Logic::Mode mode;
  float factor, width, margin;
};

class View : public Follow, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(View, FitsTheLineAheadOfTheTrainToTheScreen) {
  const ViewCase& c = GetParam();
  Start(c.mode);
  EXPECT_FLOAT_EQ(follow().factor, c.factor);
  EXPECT_FLOAT_EQ(follow().margin, c.margin);
  // The orthographic size is half the view's height. Width 16 on a 16:9 screen gives a height of 9
  // and so a size of 4.5.
  EXPECT_FLOAT_EQ(cam().orthographicSize, c.width / (1920.0f / 1080.0f) * 0.5f);
  EXPECT_FLOAT_EQ(follow().ratio, 1920.0f / 1080.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, View,
                         ::testing::Values(ViewCase{Logic::Mode::Easy, 1.0f, 16, 4},
                                           ViewCase{Logic::Mode::Normal, 1.25f, 20, 5},
                                           ViewCase{Logic::Mode::Hard, 1.5f, 24, 6}));

TEST_F(Follow, TheDrifterSeesTwentyFourUnitsWithTheTrainSixLeftOfCentre) {
  Start(Logic::Mode::Hard);
  EXPECT_FLOAT_EQ(follow().margin, 6);
  EXPECT_FLOAT_EQ(cam().orthographicSize, 6.75f);
  train().SetPosition({30, 0, 0});
  FrameWithoutStep();
  // The camera's centre is the train's x plus the margin, 30 + 6, which leaves the train six units
  // left of it.
  EXPECT_FLOAT_EQ(at().x, 36);
  EXPECT_FLOAT_EQ(at().z, -10);
}

TEST_F(Follow, TheViewNeverStartsLeftOfTheLine) {
  Start(Logic::Mode::Hard);
  FrameWithoutStep();
  // Margin alone would put the centre at 2 + 6 = 8. Half the 24-unit width is 12, so a centre at
  // 12 keeps the left edge at x = 0.
  EXPECT_FLOAT_EQ(at().x, 12);  // the train stands at x = 2
}

TEST_F(Follow, ANewScreenSizeRefitsTheView) {
  Start(Logic::Mode::Hard);
  rt->screen().width = 1080;
  rt->screen().height = 1080;
  FrameWithoutStep();
  EXPECT_FLOAT_EQ(follow().ratio, 1);
  // The width stays at 24 units, so on a square screen the height is 24 too, and half of it is 12.
  EXPECT_FLOAT_EQ(cam().orthographicSize, 12);
  EXPECT_EQ(follow().res[0], 1080);
}

TEST_F(Follow, HeightIsFollowedByTheFrameTimesShareOfTheGap) {
  Start(Logic::Mode::Easy);
  Frames(1);
  const float y0 = at().y;
  train().SetPosition({2, y0 + 1, 0});
  Frames(60);
  // The gap starts at 1 and each frame closes a sixtieth of what is left, so after 60 frames
  // (59/60)^60, about 0.365, remains.
  EXPECT_NEAR(train().position().y - at().y, std::pow(1 - 1 / 60.0f, 60.0f), 0.01f);
  EXPECT_NEAR(train().position().y - at().y, 0.37f, 0.01f);
}

TEST_F(Follow, AShakeShrinksToNothingOverHalfASecond) {
  Start(Logic::Mode::Hard);
  Frames(1);
  const host::Vec3 rest = at();
  follow().Shake({0.7f, 0.7f});
  float first = 0, quarter = 0;
  for (int i = 0; i < 40; ++i) {
    rt->Frame(1.0 / 60);
    const float since = static_cast<float>(rt->time().time()) - follow().lastShake;
    const float off = std::max(std::fabs(at().x - rest.x), std::fabs(at().y - rest.y));
    const float bound = 0.7f * std::max(0.0f, 1 - since / 0.5f) + 1e-4f;
    EXPECT_LE(off, bound) << "at " << since;
    if (i < 3) first = std::max(first, off);
    if (since > 0.2f && since < 0.3f) quarter = std::max(quarter, off);
  }
  EXPECT_GT(first, 0.05f);      // it does shake at once
  EXPECT_LE(quarter, 0.42f);    // about half as far after a quarter second
  EXPECT_FLOAT_EQ(at().x, rest.x);  // and returns exactly
  EXPECT_FLOAT_EQ(at().y, rest.y);
  EXPECT_FALSE(follow().shake);
}

TEST_F(Follow, ANewShakeReplacesTheRunningOne) {
  Start(Logic::Mode::Hard);
  follow().Shake({0.7f, 0.7f});
  Frames(10);
  follow().Shake({0.1f, 0.1f});
  // The second shake is the weaker one, so keeping the larger amount or adding the two would fail
  // here.
  EXPECT_FLOAT_EQ(follow().shakeAmount.x, 0.1f);
  EXPECT_FLOAT_EQ(follow().lastShake, static_cast<float>(rt->time().time()));
}

}  // namespace
