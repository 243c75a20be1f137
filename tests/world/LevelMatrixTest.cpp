// The matrix level generator: the weight table, the chain and the draw across tiers, the straight
// chance, the highest tier, the opening of a run, world transitions and how far the line reaches.

#include <cmath>
#include <map>

#include "Scripts/World/Level/LevelGeneratorMatrix.h"
#include "tests/world/LevelGeneratorFixture.h"

namespace {

// Runs the matrix generator on a library whose preset names carry tier and group, so the tests can
// tell from a name alone which rule chose a piece. Start fills the library, sets train, world and
// clock, and hands over to Begin; a test that alters the library first calls FillLibrary and Run
// itself and then Begin. Some tests query the generator directly for a table, a chance or a draw,
// while others run one frame and read the line back through Laid. Mid-run cases clear the
// generator's opening flags before they lay anything.
class Matrix : public LevelGeneratorFixture {
 protected:
  /// Creates the generator on the library as it is, after the starting preset.
  LevelGeneratorMatrix& Begin() {
    // The starting preset goes in before the generator is reset, because the line continues from
    // it: while nothing else has been laid, lastPreset is this preset.
    StartPreset();
    LevelGeneratorMatrix& g = level->AddComponent<LevelGeneratorMatrix>();
    g.Reset();
    return g;
  }
  LevelGeneratorMatrix& Start(int tiers, int mode, int world, float time = 0) {
    // Library and run state are both in place before Begin resets the generator, so its first
    // frame already sees the intended tiers and world.
    FillLibrary(tiers);
    Run(mode, world, time);
    return Begin();
  }
};

// Pearson's statistic of observed counts against expected chances.
double ChiSquare(const std::vector<int>& seen, const std::vector<double>& chance) {
  // The total count turns chances into expected counts. With 20000 draws and a chance of 1/13 the
  // expected count is about 1538.5, so seeing 1600 adds 61.5 squared / 1538.5, about 2.46. Each
  // chance must be above zero because it ends up in the divisor, and both vectors must be in the
  // same order.
  double n = 0, x2 = 0;
  for (int s : seen) n += s;
  for (size_t i = 0; i < seen.size(); ++i) {
    const double e = n * chance[i];
    x2 += (seen[i] - e) * (seen[i] - e) / e;
  }
  return x2;
}

// Rows as the design gives them: entering, exit, then the four chances of the next exit.
const double kProbabilities[4][4][4] = {
    {{1. / 13, 4. / 13, 4. / 13, 4. / 13}, {2. / 13, 3. / 13, 4. / 13, 4. / 13}, {2. / 13, 4. / 13, 3. / 13, 4. / 13},
     {2. / 13, 4. / 13, 4. / 13, 3. / 13}},
    {{1. / 4, 1. / 6, 1. / 3, 1. / 4}, {4. / 13, 1. / 13, 4. / 13, 4. / 13}, {4. / 13, 2. / 13, 3. / 13, 4. / 13},
     {4. / 13, 2. / 13, 4. / 13, 3. / 13}},
    {{1. / 4, 1. / 3, 1. / 6, 1. / 4}, {1. / 3, 1. / 4, 1. / 6, 1. / 4}, {4. / 11, 4. / 11, 1. / 11, 2. / 11},
     {4. / 13, 4. / 13, 2. / 13, 3. / 13}},
    {{1. / 4, 1. / 3, 1. / 4, 1. / 6}, {1. / 3, 1. / 4, 1. / 4, 1. / 6}, {1. / 3, 1. / 3, 1. / 6, 1. / 6},
     {1. / 3, 1. / 3, 1. / 4, 1. / 12}}};

TEST_F(Matrix, WeightTableIsNormalisedAtCreation) {
  LevelGeneratorMatrix& g = Start(1, 0, 0);
  // Each row of the expected table sums to 1, for example 1/13 + 3 x 4/13, so weights that were
  // left unscaled would fail here. The tolerance covers float rounding of fractions such as 1/13.
  for (int e = 0; e < 4; ++e)
    for (int x = 0; x < 4; ++x)
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(g.probabilityMatrix[e][x][k], kProbabilities[e][x][k], 1e-6) << e << " " << x << " " << k;
}

TEST_F(Matrix, ChainDrawsMatchTheProbabilities) {
  LevelGeneratorMatrix& g = Start(1, 0, 0);
  constexpr int kDraws = 20000;
  // Chi-square with 3 degrees of freedom: above 16.27 happens by chance once in a thousand.
  for (int e = 0; e < 4; ++e)
    for (int x = 0; x < 4; ++x) {
      // Four slots exist from the start, so an exit that is never drawn counts as zero and raises
      // the statistic instead of going missing. The smallest chance in the table, 1/13, still
      // expects about 1538 draws, plenty for the chi-square limit to hold.
      std::vector<int> seen(4, 0);
      for (int i = 0; i < kDraws; ++i) ++seen[static_cast<size_t>(g.DrawNextExit(e, x))];
      const std::vector<double> p(std::begin(kProbabilities[e][x]), std::end(kProbabilities[e][x]));
      EXPECT_LT(ChiSquare(seen, p), 16.27) << "row " << e << " " << x << ": " << ::testing::PrintToString(seen);
    }
}

TEST_F(Matrix, DrawAcrossTiersPicksEveryPresetOfTheGroupEquallyOften) {
  FillLibrary(4);
  // Tier 0 has one preset of group p2x2, tier 1 three, tier 2 two; tier 3 lies beyond the first train's reach.
  auto& w = library->world;
  // That makes 1 + 3 + 2 = 6 candidates. Drawing a tier first and a preset second would give tier
  // 0's single preset a third of the draws, 4000 of 12000, where an even draw gives it 2000.
  w[1].Group(1, 1).push_back(Preset("t1/p2x2b", {0, 1}, {0, 1}));
  w[1].Group(1, 1).push_back(Preset("t1/p2x2c", {0, 1}, {0, 1}));
  w[2].Group(1, 1).push_back(Preset("t2/p2x2b", {0, 1}, {0, 1}));
  Run(0, 2);
  LevelGeneratorMatrix& g = Begin();
  // The row is indexed by the last preset's entering and exit layouts. Exit layout 1 becomes the
  // next entering layout, so putting all the weight on column 1 makes every draw come from
  // Group(1, 1). This has to follow Begin, since the table is filled when the generator is
  // created.
  for (auto& row : g.probabilityMatrix[0][1]) row = 0;
  g.probabilityMatrix[0][1][1] = 1;  // after p1x2 always ask for exit layout 2
  std::map<std::string, int> seen;
  constexpr int kDraws = 12000;
  for (int i = 0; i < kDraws; ++i) ++seen[g.GetBiasedPreset(0, 1).name];
  EXPECT_EQ(seen.count("t3/p2x2"), 0u);
  // A preset that is never drawn has no map entry, so this check also guarantees that the counts
  // below line up with six equal chances.
  ASSERT_EQ(seen.size(), 6u) << ::testing::PrintToString(seen);
  std::vector<int> counts;
  for (const auto& [name, n] : seen) counts.push_back(n);
  // Six presets leave 5 degrees of freedom, for which 20.52 is passed by chance about once in a
  // thousand.
  EXPECT_LT(ChiSquare(counts, std::vector<double>(6, 1.0 / 6)), 20.52) << ::testing::PrintToString(seen);
}

TEST_F(Matrix, GroupEmptyInTheAllowedTiersTakesTheFirstOfAHigherTier) {
  FillLibrary(3);
  // The first train in the first world may use tier 0 only, and this empties the group there. Tier
  // 1 then holds two candidates, with the new one in front, and tier 2 holds another; fifty equal
  // results show that the fallback takes the front of the nearest higher tier and does not draw
  // among them.
  library->world[0].Group(1, 2).clear();
  library->world[1].Group(1, 2).insert(library->world[1].Group(1, 2).begin(), Preset("t1/first", {0, 1}, {0, 1, 2}));
  Run(0, 0);
  LevelGeneratorMatrix& g = Begin();
  for (auto& row : g.probabilityMatrix[0][1]) row = 0;
  g.probabilityMatrix[0][1][2] = 1;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(g.GetBiasedPreset(0, 1).name, "t1/first");
}

struct ChanceCase {
  int mode;
  float time;  // run clock; 0, 60 and 120 s give time factors 1.0, 1.1 and 1.2
  float chance;
};

class MatrixStraightChance : public Matrix, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(MatrixStraightChance, FallsWithTheTimeFactor) {
  const ChanceCase c = GetParam();
  // The clock is set before the generator exists, and the chance is read without running a frame,
  // so the time factor is exactly the one in the table.
  LevelGeneratorMatrix& g = Start(1, c.mode, 0, c.time);
  EXPECT_NEAR(g.StraightChance(), c.chance, 1e-6);
}

// The values fall in a straight line to zero at factor 1.2: for the first train 0.4 x (1.2 - 1.1)
// = 0.04. The 400 s row checks that the chance stays at zero beyond that point and does not turn
// negative.
INSTANTIATE_TEST_SUITE_P(Table, MatrixStraightChance,
                         ::testing::Values(ChanceCase{0, 0, 0.08f}, ChanceCase{0, 60, 0.04f}, ChanceCase{0, 120, 0},
                                           ChanceCase{1, 0, 0.05f}, ChanceCase{1, 60, 0.025f}, ChanceCase{1, 120, 0},
                                           ChanceCase{2, 0, 0.02f}, ChanceCase{2, 60, 0.01f}, ChanceCase{2, 120, 0},
                                           ChanceCase{2, 400, 0}));

TEST_F(Matrix, HighestTierForEveryTrainAndWorld) {
  LevelGeneratorMatrix& g = Start(9, 0, 0);
  // Each train starts three tiers above the one before, and the fourth world shares the third's
  // tier: 3 x train + min(world, 2), so train 1 in world 3 gives 3 + 2 = 5.
  const int nine[3][4] = {{0, 1, 2, 2}, {3, 4, 5, 5}, {6, 7, 8, 8}};
  for (int m = 0; m < 3; ++m)
    for (int w = 0; w < 4; ++w) {
      Run(m, w);
      EXPECT_EQ(g.GetMaxWorld(), nine[m][w]) << "train " << m << " world " << w;
    }
  // The generator is not reset after the library shrinks, so the limit must come from the
  // library's current size. Train 1 in world 0 would ask for tier 3 and is held at 2, the last one
  // left.
  library->world.resize(3);
  for (int m = 0; m < 3; ++m)
    for (int w = 0; w < 4; ++w) {
      Run(m, w);
      EXPECT_EQ(g.GetMaxWorld(), m == 0 ? std::min(w, 2) : 2) << "three tiers, train " << m << " world " << w;
    }
}

TEST_F(Matrix, RunInTheFirstWorldOpensWithFourStraightsAndTheTutorial) {
  Start(9, 0, 0);
  Frames(1);
  const auto laid = Laid();
  // The five opening pieces and at least one drawn piece must exist, otherwise the iterators below
  // would run past the end and the loop would check nothing.
  ASSERT_GE(laid.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(laid.begin(), laid.begin() + 5),
            (std::vector<std::string>{"s1", "s1", "s1", "s1", "t0/tutorial"}));
  for (size_t i = 5; i < laid.size(); ++i)
    EXPECT_TRUE(laid[i].rfind("t0/p", 0) == 0 || laid[i][0] == 's') << "first train, first world: tier 0 only, not " << laid[i];
}

TEST_F(Matrix, RunStartedInTheLastWorldLaysNoTutorial) {
  Start(9, 1, 3);
  Frames(1);
  const auto laid = Laid();
  ASSERT_GE(laid.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(laid.begin(), laid.begin() + 4), (std::vector<std::string>(4, "s1")));
  for (size_t i = 4; i < laid.size(); ++i) {
    EXPECT_EQ(laid[i].find("tutorial"), std::string::npos);
    // Tier numbers here are single digits, so the second character gives the tier directly. A
    // converter such as to1from2 also starts with t and would fail the limit, since the letter o
    // lies far above 5.
    if (laid[i][0] == 't') {
      EXPECT_LE(laid[i][1] - '0', 5) << "second train: tiers 0 to 5";
    }
  }
}

TEST_F(Matrix, LibraryTooSmallForTheTrainLaysNoTutorial) {
  // The second train's tiers begin at 3, but the library ends at tier 2.
  Start(3, 1, 0);
  Frames(1);
  for (const auto& n : Laid()) EXPECT_EQ(n.find("tutorial"), std::string::npos) << n;
}

struct TransitionCase {
  std::vector<float> exits;
  const char* converter;  // empty: none
};

class MatrixTransition : public Matrix, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(MatrixTransition, NarrowsToOneRailThenSixStraightsAndTheTutorial) {
  const TransitionCase c = GetParam();
  LevelGeneratorMatrix& g = Start(9, 0, 0);
  // Clearing both flags puts the generator in the middle of a run; otherwise the opening of a run
  // could mix with the transition.
  g.firstTime = g.restarted = false;
  g.lastPreset = &Lay("last", std::vector<float>(c.exits.size(), 0), c.exits);
  g.GenerateTransition(1);
  std::vector<std::string> expected = {"start", "last"};
  if (*c.converter) expected.push_back(c.converter);
  // The transition itself lays five straights. The sixth comes from the next GenerateNextPreset
  // call, together with the tutorial, once the world has changed.
  for (int i = 0; i < 5; ++i) expected.push_back("s1");
  // Laid leaves out the starting preset, so the comparison skips the first expected name.
  EXPECT_EQ(Laid(), std::vector<std::string>(expected.begin() + 1, expected.end()));
  // The world must change between the two calls, because the tutorial is taken from the new
  // world's tier: first train, world 1, tier 1.
  Run(0, 1);
  g.GenerateNextPreset();
  expected.push_back("s1");
  expected.push_back("t1/tutorial");
  EXPECT_EQ(Laid(), std::vector<std::string>(expected.begin() + 1, expected.end()));
}

INSTANTIATE_TEST_SUITE_P(Table, MatrixTransition,
                         ::testing::Values(TransitionCase{{0, 1}, "to1from2"}, TransitionCase{{0, 2}, "to1from3o"},
                                           TransitionCase{{0, 1, 2}, "to1from3"}, TransitionCase{{0}, ""}));

TEST_F(Matrix, LineReachesTheRadiusPlusTheSpeedTerm) {
  // Hard, late in a run: speed factor 1.6 x 3.2.
  LevelGeneratorMatrix& g = Start(9, 2, 3, 600);
  // Pins the speed factor first, so that a failure below points at the reach rule; here the speed
  // term adds 2 x 5.12 = 10.24 units to the radius.
  ASSERT_NEAR(logic->GetSpeedFactor(), 5.12f, 1e-4);
  Frames(1);
  const float reach = g.generationRadius + 2 * logic->GetSpeedFactor();
  EXPECT_GE(LineAhead(g, *g.lastPreset), reach);
  // The preset before the last still fell short: the line stops as soon as it is long enough.
  const auto& children = level->transform().children();
  // Children stand in the order laid, so the second from the end is the preset that was last
  // before the final one was added.
  const RailPreset* before = children[children.size() - 2]->gameObject().GetComponent<RailPreset>();
  EXPECT_LT(LineAhead(g, *before), reach);
}

TEST_F(Matrix, PresetThatDoesNotFitTheLineIsDestroyed) {
  LevelGeneratorMatrix& g = Start(1, 0, 0);
  g.firstTime = g.restarted = false;
  auto& groups = library->world[0];
  // After the one-rail start a draw comes from entering layout 0, so all four of those groups get
  // presets that enter on two rails. The straight is replaced as well, since the straight branch
  // would otherwise supply a fitting piece.
  for (int x = 0; x < 4; ++x) groups.Group(0, x) = {Preset("misfiled" + std::to_string(x), {0, 1}, Heights(x))};
  library->s1 = Preset("misfiled-straight", {0, 1}, {0});
  Frames(1);
  EXPECT_TRUE(Laid().empty()) << ::testing::PrintToString(Laid());
  // A rejected preset must not become the line's end, or later pieces would be fitted to an object
  // that is gone.
  EXPECT_EQ(g.lastPreset->gameObject().tag(), "Start");
}

}  // namespace
