// The tile rules of the four looks and of the transitions, on the worked cases of each look.

#include <gtest/gtest.h>

#include <vector>

#include "BackgroundFixture.h"
#include "Scripts/World/Background/SpriteRole.h"
#include "Scripts/World/Background/TileRules.h"
#include "BackgroundTestPattern.h"

namespace {

using R = SpriteRole;

TileLimits Flat(float upper, float lower) { return {{upper, lower}, {upper, lower}, {upper, lower}}; }
const TileLimits kRising{{0, 0}, {0.5f, 0.5f}, {1, 1}};

struct Case {
  float h;
  TileLimits lim;
  float random;
  int pc;
  TileChoice expected;
};

void Check(const std::vector<Case>& cases, TileChoice (*rule)(float, const TileLimits&, float, int), const char* look) {
  for (const Case& c : cases)
    EXPECT_EQ(rule(c.h, c.lim, c.random, c.pc), c.expected)
        << look << ": h " << c.h << ", C (" << c.lim.C.x << ", " << c.lim.C.y << "), R " << c.random << ", pc " << c.pc;
}

TileChoice ForestRule(float h, const TileLimits& m, float r, int) { return TileRules::Forest(h, m, r); }
TileChoice NightRule(float h, const TileLimits& m, float, int pc) { return TileRules::Night(h, m, pc); }

TEST(TileRules, ForestGrassBushesAndTreesByDistance) {
  const TileLimits one = Flat(0, 0);
  Check({{0, one, 0.2f, 0, {R::grass0, true}},
         {1, one, 0.5f, 0, {R::grass1, true}},
         {-1, one, 0.49f, 0, {R::grass0, true}},
         {2, one, 0.64f, 0, {R::bush0, true}},
         {-2, one, 0.65f, 0, {R::bush1, true}},
         {3, one, 0.33f, 0, {R::tree0, true}},
         {-3, one, 0.34f, 0, {R::tree1, true}},
         {9, one, 0.66f, 0, {R::tree2, true}},
         {-9, one, 1.0f, 0, {R::tree2, true}},
         // Between rails two apart grass reaches one further out on each side.
         {3, Flat(2, 0), 0.1f, 0, {R::grass0, true}},
         {4, Flat(2, 0), 0.1f, 0, {R::bush0, true}}},
        ForestRule, "forest");
}

TEST(TileRules, CityHedgesAlongTheRailsAndThePatternOutside) {
  const int house = R::house0 + 2, road = R::roadHorizontal;
  Check({// One rail at 0: top and bottom at once.
         {0, Flat(0, 0), 0.9f, house, {R::cityBushMiddle, false}},
         {0, Flat(0, 0), 0.9f, R::roadVertical, {R::trainCrossing, false}},
         {1, Flat(0, 0), 0.3f, house, {R::afterBush0, false}},
         {-1, Flat(0, 0), 0.7f, house, {R::afterBush1, false}},
         {1, Flat(0, 0), 0.3f, road, {road, false}},
         {2, Flat(0, 0), 0.3f, house, {house, true}},
         {-2, Flat(0, 0), 0.3f, R::cityFloor, {R::cityFloor, true}},
         {2, Flat(0, 0), 0.3f, R::darkCityFloor, {R::darkCityFloor, false}},
         // Rails at 0 and 1.
         {1, Flat(1, 0), 0.3f, house, {R::cityBushUp, false}},
         {0, Flat(1, 0), 0.3f, house, {R::cityBushDown, false}},
         {2, Flat(1, 0), 0.6f, house, {R::afterBush1, false}},
         {-1, Flat(1, 0), 0.6f, R::roadCross, {R::roadCross, false}},
         {3, Flat(1, 0), 0.6f, house, {house, true}},
         {-2, Flat(1, 0), 0.6f, house, {house, true}},
         // Rails at 0, 1 and 2: the middle is the floor between the hedges.
         {1, Flat(2, 0), 0.6f, house, {R::floor, false}},
         // A line rising through the column.
         {0, kRising, 0.6f, house, {R::cityBushDiagonalUpLeft, false}},
         {1, kRising, 0.6f, house, {R::cityBushDiagonalDownRight, false}},
         // The same line falling.
         {0, {{1, 1}, {0.5f, 0.5f}, {0, 0}}, 0.6f, house, {R::cityBushDiagonalUpRight, false}},
         {1, {{1, 1}, {0.5f, 0.5f}, {0, 0}}, 0.6f, house, {R::cityBushDiagonalDownLeft, false}},
         // Rails between rows: a row strictly inside the band is the floor, one half a row from both rails grass.
         {1, {{2, 0}, {1.5f, 0}, {2, 0}}, 0.6f, house, {R::floor, false}},
         {1, Flat(1.25f, 0.75f), 0.6f, house, {R::grass0, true}}},
        TileRules::City, "city");
}

TEST(TileRules, CliffRiftBelowTheRailsAndThePatternAbove) {
  const int rock = R::riftRock0 + 1;
  Check({// One rail at 0.
         {1, Flat(0, 0), 0.1f, rock, {rock, true}},
         {5, Flat(0, 0), 0.1f, R::lightRiftFloor, {R::lightRiftFloor, true}},
         {0, Flat(0, 0), 0.1f, rock, {R::riftEdge0, false}},
         {0, Flat(0, 0), 0.3f, rock, {R::riftEdge0 + 1, false}},
         {0, Flat(0, 0), 0.6f, rock, {R::riftEdge0 + 2, false}},
         {0, Flat(0, 0), 0.9f, rock, {R::riftEdge0 + 3, false}},
         {-1, Flat(0, 0), 0.1f, rock, {R::afterEdge0, false}},
         {-1, Flat(0, 0), 0.8f, rock, {R::afterEdge0 + 3, false}},
         {-2, Flat(0, 0), 0.1f, rock, {R::nullSprite, false}},
         {-7, Flat(0, 0), 0.1f, rock, {R::nullSprite, false}},
         // Rails at 0 and 1.
         {1, Flat(1, 0), 0.1f, rock, {R::riftFloorMiddle, true}},
         {0, Flat(1, 0), 0.4f, rock, {R::riftEdge0 + 1, false}},
         {2, Flat(1, 0), 0.4f, rock, {rock, true}},
         // The rising line.
         {1, kRising, 0.4f, rock, {R::riftFloorMiddle, true}},
         {0, kRising, 0.4f, rock, {R::riftEdgeDiagonalUp, false}},
         {-1, kRising, 0.4f, rock, {R::nullSprite, false}},
         // Falling, the diagonal runs the other way.
         {0, {{1, 1}, {0.5f, 0.5f}, {0, 0}}, 0.4f, rock, {R::riftEdgeDiagonalDown, false}},
         // A column whose lower rail stands above both neighbours' by more than a row.
         {-1, {{-2, -2}, {0, 0}, {-2, -2}}, 0.4f, rock, {R::riftEdge0, false}},
         {-1, {{-2, -2}, {0, 0}, {0, 0}}, 0.4f, rock, {R::riftEdgeDiagonalUp, false}},
         {-1, {{0, 0}, {0, 0}, {-2, -2}}, 0.4f, rock, {R::riftEdgeDiagonalDown, false}},
         // A lower rail between rows: the floor reaches a row lower where a neighbour stands lower.
         {0, {{0, -1}, {0, 0}, {0, 0}}, 0.4f, rock, {R::riftFloorMiddle, true}}},
        TileRules::Cliff, "cliff");
}

TEST(TileRules, NightRailsAlongTheRailsAndThePatternOutside) {
  Check({{0, Flat(1, 0), 0, R::nightPark, {R::nightRailMiddle, false}},
         {1, Flat(1, 0), 0, R::nightPark, {R::nightRailMiddle, false}},
         {0, Flat(0, 0), 0, R::nightPark, {R::nightRailMiddle, false}},
         {1, Flat(2, 0), 0, R::nightPark, {R::nightRailMiddle, false}},
         {2, Flat(1, 0), 0, R::nightPark, {R::nightPark, true}},
         {-1, Flat(1, 0), 0, R::nightBuilding1 + 2, {R::nightBuilding1 + 2, true}},
         {-1, Flat(1, 0), 0, R::nightFloor, {R::nightFloor, true}},
         {3, Flat(1, 0), 0, R::roadVertical, {R::roadVertical, false}},
         {1, kRising, 0, R::nightPark, {R::nightRailDiagonalDownRight, false}},
         {0, kRising, 0, R::nightPark, {R::nightRailDiagonalUpLeft, false}},
         {1, {{1, 1}, {0.5f, 0.5f}, {0, 0}}, 0, R::nightPark, {R::nightRailDiagonalDownLeft, false}},
         {0, {{1, 1}, {0.5f, 0.5f}, {0, 0}}, 0, R::nightPark, {R::nightRailDiagonalUpRight, false}}},
        NightRule, "night");
}

TEST(TileRules, SceneryIsWhatLiesOutsideTheRailBand) {
  EXPECT_TRUE(TileRules::Scenery(2, Flat(0, 0)));
  EXPECT_TRUE(TileRules::Scenery(-2, Flat(0, 0)));
  EXPECT_FALSE(TileRules::Scenery(0, Flat(0, 0)));
  // Half a row above the column's top counts as band while a neighbour reaches higher.
  EXPECT_FALSE(TileRules::Scenery(1, {{1, 0}, {0.25f, 0}, {0, 0}}));
  EXPECT_TRUE(TileRules::Scenery(1, {{0, 0}, {0.25f, 0}, {0, 0}}));
}

// The transition rules read the real test pattern, so they need the sprite sets.
TEST_F(BackgroundTest, TransitionsReadTheirPatternByColumnAndClampedRow) {
  Boot(0);
  const PersistentBackground& b = bg();
  struct TCase {
    int to, it;
    float h;
    int block, column, row;
  };
  for (const TCase& c : {TCase{2, 3, -8, 2, 3, 0}, TCase{2, 3, 7, 2, 3, 15}, TCase{2, 3, 30, 2, 3, 15},
                         TCase{2, 3, -40, 2, 3, 0}, TCase{1, 5, 0, 0, 5, 8}, TCase{3, 8, 2, 4, 8, 10},
                         TCase{3, 12, 2, 4, 8, 10}, TCase{0, 2, 1, 0, 6, 9}}) {
    const TileChoice got = TileRules::Transition(b, c.to, c.it, c.h);
    EXPECT_EQ(got.role, TestRoleOrNull(c.block, c.column, c.row)) << c.to << " " << c.it << " " << c.h;
    EXPECT_TRUE(got.canFlip);
  }
  // Back to the forest the first column is the pattern's last, and its road corners turn.
  EXPECT_EQ(TestRole(0, 8, 8), R::roadUpLeft);
  EXPECT_EQ(TileRules::Transition(b, 0, 0, 0).role, R::roadUpRight);
  EXPECT_EQ(TileRules::Transition(b, 1, 8, 0).role, R::roadUpLeft);
  // An unknown world keeps the tile.
  EXPECT_EQ(TileRules::Transition(b, 4, 0, 0).role, -1);
}

// The generator reads the world patterns by tile height (city, night) or grid index (cliff).
TEST_F(BackgroundTest, WorldPatternsRepeatEverySixteenRowsAndNineColumns) {
  Boot(kGameScene);
  BackgroundGenerator& g = gen();
  g.Init();
  logic().clock().SetWorld(1);
  PersistentBackground& b = bg();
  const TileLimits far = Flat(-30, -30);  // every row is scenery, far above the rails
  // Heights 0 and 16 read row 8; columns 0 and 9 read column 0.
  for (int i : {0, 9, 4, 13}) {
    for (float y : {0.0f, 16.0f}) {
      b.tile(i, 5, 0).object->transform().SetLocalPosition({0, y, 0});
      g.AssignSprite(i, 5, far.L, far.C, far.N);
      const int expected = TestRoleOrNull(1, i % 9, 8);
      EXPECT_EQ(RoleShown(i, 5), expected) << i << " " << y;
    }
  }
  logic().clock().SetWorld(2);
  for (int j : {3, 11}) {
    g.AssignSprite(10, j, far.L, far.C, far.N);
    EXPECT_EQ(RoleShown(10, j), TestRoleOrNull(3, 1, 8 + 3)) << j;
  }
}

}  // namespace
