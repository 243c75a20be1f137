// The teaching hint of the first run: who gets it, which arrows it shows, and what takes it away.

#include "Host/Interface/Text.h"
#include "tests/camera/PadSceneFixture.h"

namespace {

struct HintCase {
  const char* what;
  int train, world;
  bool phone, guiOn;
  bool hint, arrows;  // shown after start-up
};

class WhoGetsTheHint : public PadScene, public ::testing::WithParamInterface<HintCase> {};

TEST_P(WhoGetsTheHint, AfterStartUp) {
  const HintCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(c.train, c.world, c.phone ? host::PhoneScreen() : host::Screen{}, c.guiOn));
  EXPECT_EQ(hint() != nullptr, c.hint) << c.what;
  EXPECT_EQ(arrow(false) != nullptr, c.arrows) << c.what;
  EXPECT_EQ(arrow(true) != nullptr, c.arrows) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WhoGetsTheHint,
    ::testing::Values(HintCase{"cart on a desktop: words only", 0, 0, false, true, true, false},
                      HintCase{"cart on a phone: words and arrows", 0, 0, true, true, true, true},
                      HintCase{"steam train", 1, 0, true, true, false, false},
                      HintCase{"drifter", 2, 0, false, true, false, false},
                      HintCase{"cart with the pads turned off", 0, 1, true, false, false, false}));

TEST_F(PadScene, TheHintStartsWithItsTextEmpty) {
  ASSERT_NO_FATAL_FAILURE(Load(0, 0));
  auto& words = *hint()->transform().Find("Words")->gameObject().GetComponent<host::Text>();
  ASSERT_FALSE(words.text.empty());
  hint()->GetComponent<GUIHint>()->text = &words;
  hint()->GetComponent<GUIHint>()->words = nullptr;  // the steering words are written through another field
  Frames(1);
  EXPECT_TRUE(words.text.empty());
}

TEST_F(PadScene, AKeyHeldFromTheStartTakesItsArrowOnlyOnceTheRunHasSettled) {
  ASSERT_NO_FATAL_FAILURE(Load(0, 0, host::PhoneScreen()));
  Press(host::Key::Up);
  Frames(6);  // 0.1 s: a key held through the loading does not count yet
  EXPECT_NE(arrow(true), nullptr);
  EXPECT_FALSE(hint()->GetComponent<GUIHint>()->rightPressed);
  Frames(12);  // 0.3 s
  EXPECT_EQ(arrow(true), nullptr);
  // Only the front pad was used: its arrow goes, the back one and the hint stay.
  ASSERT_NE(hint(), nullptr);
  EXPECT_TRUE(hint()->GetComponent<GUIHint>()->rightPressed);
  EXPECT_FALSE(hint()->GetComponent<GUIHint>()->leftPressed);
  EXPECT_NE(arrow(false), nullptr);
  Press(host::Key::Up, false);
  Frames(30);
  EXPECT_NE(hint(), nullptr);
  EXPECT_NE(arrow(false), nullptr);
  Press(host::Key::S);
  Frames(2);
  EXPECT_EQ(arrow(false), nullptr);
  EXPECT_EQ(hint(), nullptr);
}

TEST_F(PadScene, TheSettlingTimeAlsoRunsOutsideOfPlay) {
  ASSERT_NO_FATAL_FAILURE(Start(0, 0, host::PhoneScreen()));
  logic().clock().SetState(Logic::GameState::MenuLocked);
  Frames(15);
  logic().clock().SetState(Logic::GameState::Playing);
  Press(host::Key::W);
  Frames(2);
  EXPECT_EQ(arrow(false), nullptr);
  EXPECT_NE(arrow(true), nullptr);
}

TEST_F(PadScene, ACrashTakesTheHintAndItsArrows) {
  ASSERT_NO_FATAL_FAILURE(Start(0, 0, host::PhoneScreen()));
  Frames(3);
  ASSERT_NE(hint(), nullptr);
  logic().Lose();
  Frames(1);
  EXPECT_EQ(hint(), nullptr);
  EXPECT_EQ(arrow(false), nullptr);
  EXPECT_EQ(arrow(true), nullptr);
}

}  // namespace
