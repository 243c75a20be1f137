// The control pads: the picture of their bogie's request, and the jitter of a shake.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "tests/camera/PadSceneFixture.h"

namespace {

// Plays the real game scene and reads what the pads show: key presses queued on the runtime must
// reach a pad's sprite through its bogie's request, and a "Shake" broadcast from the interface
// camera must move the pads for a while and leave them exactly at originalPos. Jitter measures
// that movement from lastShake on the game clock, so its tests depend on frames run and not on
// real time.
struct PictureCase {
  std::vector<host::Key> held;
  const char* front;
  const char* back;
};

class PadPicture : public PadScene, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PadPicture, FollowsItsBogiesRequest) {
  const PictureCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(0, 0));
  for (host::Key k : c.held) Press(k);
  Frames(2);  // the pads may look before the input is read in a frame
  ASSERT_TRUE(pad(true).image && pad(false).image);
  ASSERT_TRUE(pad(true).image->sprite && pad(false).image->sprite);
  EXPECT_EQ(pad(true).image->sprite->name, c.front);
  EXPECT_EQ(pad(false).image->sprite->name, c.back);
}

// The third case holds K and E together: the front bogie's request goes down while the back one's
// goes up, so a pad that reads the wrong bogie fails.
INSTANTIATE_TEST_SUITE_P(Requests, PadPicture,
                         ::testing::Values(PictureCase{{}, "pad_neutral", "pad_neutral"},
                                           PictureCase{{host::Key::Up}, "pad_up", "pad_neutral"},
                                           PictureCase{{host::Key::K, host::Key::E}, "pad_down", "pad_up"},
                                           PictureCase{{host::Key::S}, "pad_neutral", "pad_down"}));

TEST_F(PadScene, AnAnchoredOffsetIsUndoneEachFrame) {
  ASSERT_NO_FATAL_FAILURE(Start(0, 0));
  auto& rect = *pad(true).gameObject().GetComponent<host::RectTransform>();
  rect.anchoredPosition = {0.3f, -0.2f};
  Frames(1);
  EXPECT_EQ(rect.anchoredPosition.x, 0);
  EXPECT_EQ(rect.anchoredPosition.y, 0);
}

class Jitter : public PadScene {
 protected:
  /// Runs frames until `seconds` of game clock have passed since the pad's last shake, noting the
  /// largest offset from its resting place per axis.
  host::Vec2 RunUntil(const ShakeCamera& p, float seconds) {
    host::Vec2 most{};
    // lastShake is read again on each pass and the count starts there, not at the call: a second
    // call with a longer time runs only the frames still left, and one whose time has passed runs
    // none and returns zero.
    while (rt->time().time() - p.lastShake < seconds) {
      Frames(1);
      const host::Vec3 at = p.transform().localPosition();
      most.x = std::max(most.x, std::abs(at.x - p.originalPos.x));
      most.y = std::max(most.y, std::abs(at.y - p.originalPos.y));
      EXPECT_EQ(at.z, p.originalPos.z);
    }
    return most;
  }
};

TEST_F(Jitter, LastsShakingTimeWithinThePadsOwnReach) {
  ASSERT_NO_FATAL_FAILURE(Start(0, 0));
  Frames(5);
  const ShakeCamera& p = pad(false);
  EXPECT_EQ(p.transform().localPosition().y, p.originalPos.y);
  Shakeable::ShakeBelow(control(), host::Vec2{0.1f, 0.1f});
  ASSERT_TRUE(p.shake);
  const host::Vec2 most = RunUntil(p, p.shakingTime - 0.03f);
  // The amount sent is not the pad's: it always reaches up to 2 either way.
  EXPECT_GT(most.x, 0.1f);
  EXPECT_GT(most.y, 0.1f);
  EXPECT_LE(most.x, 2);
  EXPECT_LE(most.y, 2);
  RunUntil(p, p.shakingTime + 0.05f);
  EXPECT_FALSE(p.shake);
  EXPECT_EQ(p.shaking.x, 0);
  EXPECT_EQ(p.shaking.y, 0);
  const host::Vec3 at = p.transform().localPosition();
  EXPECT_EQ(at.x, p.originalPos.x);
  EXPECT_EQ(at.y, p.originalPos.y);
}

TEST_F(Jitter, ANewShakeRestartsTheTime) {
  ASSERT_NO_FATAL_FAILURE(Start(0, 0));
  const ShakeCamera& p = pad(true);
  Shakeable::ShakeBelow(control(), host::Vec2{1, 1});
  const float first = p.lastShake;
  RunUntil(p, 0.3f);
  Shakeable::ShakeBelow(control(), host::Vec2{1, 1});
  EXPECT_GT(p.lastShake, first);
  RunUntil(p, 0.35f);  // 0.65 s after the first shake
  EXPECT_TRUE(p.shake);
  EXPECT_NE(p.transform().localPosition().x, p.originalPos.x);
  RunUntil(p, p.shakingTime + 0.05f);
  EXPECT_FALSE(p.shake);
}

TEST_F(Jitter, WithThePadsTurnedOffNothingShowsAndShakesAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(Start(0, 1, {}, false));
  for (bool front : {false, true}) {
    EXPECT_FALSE(pad(front).guiOn);
    EXPECT_EQ(pad(front).image.get(), nullptr);
    EXPECT_EQ(pad(front).gameObject().GetComponent<host::Image>(), nullptr);
  }
  const host::Vec3 before = pad(true).transform().localPosition();
  Shakeable::ShakeBelow(control(), host::Vec2{1, 1});
  Frames(10);
  EXPECT_FALSE(pad(true).shake);
  const host::Vec3 after = pad(true).transform().localPosition();
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
}

}  // namespace
