// The simple level generator in a scene of its own: its opening and its choice after each layout.

#include "Scripts/World/Level/LevelGenerator.h"
#include "tests/world/LevelSceneFixture.h"

namespace {

// Checks the simple generator on its own test scene. The constructor loads the scene and runs one
// frame, so the opening and the first stretch of line exist before a test begins. The tests replay
// the opening, measure the line against the camera, or sample ChooseAfter on presets laid by hand.
class Simple : public LevelScene {
 protected:
  Simple() {
    Load("simple");
    gen = level->GetComponent<LevelGenerator>();
    Frames(1);
  }
  LevelGenerator* gen = nullptr;
};

TEST_F(Simple, OpeningIsExactlyFourStraightsWhateverTheWorld) {
  for (int world : {0, 3}) {
    logic->clock().SetWorld(world);
    gen->firstTime = true;
    const size_t before = Laid().size();
    gen->GenerateNextPreset();
    const auto laid = Laid();
    EXPECT_EQ(std::vector<std::string>(laid.begin() + static_cast<long>(before), laid.end()),
              (std::vector<std::string>(4, "s1")));
  }
}

TEST_F(Simple, LineReachesTheRadiusAheadOfTheCamera) {
  ASSERT_GT(Laid().size(), 4u);
  const host::Camera* cam = host::Camera::main(*rt);
  EXPECT_GE(gen->lastPreset->ReferenceX() - cam->transform().position().x, gen->generationRadius);
}

TEST_F(Simple, ThreeRailsAtTimeFactorOneGiveStraightRouteOrDrawnPreset) {
  const RailPreset& three = Lay("s3");
  const auto seen = Sample(12000, [&] { return gen->ChooseAfter(three); });
  // A quarter of the draws take the straight branch and split evenly between s3 and r3, which
  // leaves 0.75 for the lists. The tolerances are close to four standard deviations for 12000
  // draws.
  EXPECT_NEAR(seen.at("s3") / 12000.0, 0.125, 0.012);
  EXPECT_NEAR(seen.at("r3") / 12000.0, 0.125, 0.012);
  EXPECT_NEAR((seen.at("e0-p3x") + seen.at("e0-p3x1")) / 12000.0, 0.75, 0.015);
}

TEST_F(Simple, FromTimeFactorOneAndAHalfEveryStepDrawsFromTheLists) {
  logic->clock().SetTime(300);
  for (const char* layout : {"s1", "s2", "s3", "s3o"}) {
    const RailPreset& last = Lay(layout);
    for (const auto& [name, n] : Sample(300, [&] { return gen->ChooseAfter(last); }))
      EXPECT_EQ(name.rfind("e0-p", 0), 0u) << "after " << layout << ": " << name;
  }
}

}  // namespace
