// The progressive level generator in a scene of its own: world openings, draws by entering layout
// from the worlds reached, the straight branch and world transitions.

#include "Scripts/World/Level/LevelGeneratorProgressive.h"
#include "tests/world/LevelSceneFixture.h"

namespace {

// Drives the progressive generator on its own test scene. The constructor loads the scene, fetches
// the generator from the level object and resets it, so each test starts at the beginning of a
// run. Tests then either run a frame and read the laid names, or lay a preset by hand and sample
// ChooseAfter on it many times without extending the line.
class Progressive : public LevelScene {
 protected:
  Progressive() {
    Load("progressive");
    gen = level->GetComponent<LevelGeneratorProgressive>();
    gen->Reset();
  }
  LevelGeneratorProgressive* gen = nullptr;
};

TEST_F(Progressive, RunInTheSecondWorldOpensWithItsIntroAndDrawsFromTheWorldsReached) {
  logic->clock().SetWorld(1);
  logic->clock().SetTime(200);  // time factor past 1.5: no straight branch
  Frames(1);
  const auto laid = Laid();
  ASSERT_GE(laid.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(laid.begin(), laid.begin() + 5),
            (std::vector<std::string>{"s1", "s1", "s1", "s1", "w1intro"}));
  for (size_t i = 5; i < laid.size(); ++i) EXPECT_TRUE(laid[i][1] == '0' || laid[i][1] == '1') << laid[i];
}

TEST_F(Progressive, ThreeRailsInTheFirstWorldTakeTheFirstSuchPresetOfTheNextEntry) {
  logic->clock().SetTime(200);
  const RailPreset& three = Lay("s3");
  for (const auto& [name, n] : Sample(200, [&] { return gen->ChooseAfter(three); })) EXPECT_EQ(name, "e1-p3x") << n;
}

TEST_F(Progressive, TwoRailsTwoApartGiveTheStraightWithTheStraightChance) {
  logic->clock().SetMode(Logic::Mode::Easy);  // chance 0.5 x (1.5 - 1.0)
  const RailPreset& apart = Lay("s3o");
  ASSERT_FLOAT_EQ(gen->StraightChance(), 0.25f);
  const auto seen = Sample(8000, [&] { return gen->ChooseAfter(apart); });
  EXPECT_NEAR(seen.at("s3o") / 8000.0, 0.25, 0.02);
  EXPECT_EQ(seen.at("s3o") + seen.at("e0-p3ox") + seen.at("e0-p3ox1"), 8000);
}

TEST_F(Progressive, StraightBranchSplitsBetweenRoutesAndStraightsOnAdjacentRails) {
  logic->clock().SetMode(Logic::Mode::Easy);
  const RailPreset& two = Lay("s2");
  const auto seen = Sample(8000, [&] { return gen->ChooseAfter(two); });
  EXPECT_NEAR(seen.at("r2") / 8000.0, 0.125, 0.015);
  EXPECT_NEAR(seen.at("s2") / 8000.0, 0.125, 0.015);
}

TEST_F(Progressive, StraightChanceByTrainFallsToNothingAtTimeFactorOneAndAHalf) {
  const float base[3] = {0.25f, 0.125f, 0.0625f};
  for (int m = 0; m < 3; ++m) {
    logic->clock().SetMode(static_cast<Logic::Mode>(m));
    logic->clock().SetTime(0);
    EXPECT_FLOAT_EQ(gen->StraightChance(), base[m]);
    logic->clock().SetTime(300);
    EXPECT_EQ(gen->StraightChance(), 0);
    const RailPreset& one = Lay("s1");
    for (const auto& [name, n] : Sample(300, [&] { return gen->ChooseAfter(one); }))
      EXPECT_EQ(name.rfind("e0-p1x", 0), 0u) << name;
  }
}

TEST_F(Progressive, TransitionNarrowsToOneRailAndOpensTheNextWorld) {
  logic->clock().SetTime(200);
  Frames(1);
  gen->lastPreset = &Lay("r2");
  const size_t before = Laid().size();
  gen->GenerateTransition(2);
  auto laid = Laid();
  EXPECT_EQ(std::vector<std::string>(laid.begin() + static_cast<long>(before), laid.end()),
            (std::vector<std::string>{"e0-p2x1", "s1", "s1", "s1", "s1", "s1"}));
  logic->clock().SetWorld(2);
  gen->GenerateNextPreset();
  laid = Laid();
  EXPECT_EQ(std::vector<std::string>(laid.end() - 5, laid.end()), (std::vector<std::string>{"s1", "s1", "s1", "s1", "w2intro"}));
}

}  // namespace
