// The tile generator: Init, columns placed per limit entry, rows following the camera, the
// transition counter and the sprites of a tile stack.

#include <cmath>
#include <vector>

#include "BackgroundFixture.h"
#include "Scripts/Utils/MathUtils.h"
#include "Scripts/World/Background/TileRules.h"
#include "BackgroundTestPattern.h"

namespace {

using host::Vec2;

// Checks the tile grid as a ring of 40 columns and 26 rows whose oldest members are moved and
// reused. The fixture boots the game scene and calls Init, so each test starts on flat ground
// ending at x = 0, with column 13 next to be reused. Generate places one column per limit entry,
// but a column gets its sprites only once its right neighbour is known, so the newest one waits
// for the next call. Tests on world 3 compare what is shown with roles computed separately from
// TileRules::Night. Others move the camera and call CheckYPosition, or call SetSprite directly.
class Generator : public BackgroundTest {
 protected:
  void SetUp() override {
    Boot(kGameScene);
    gen().Init();
  }
  /// The role the night rules give stack (i, j) for these limits (relative to `base`).
  int NightRole(int i, int j, float base, const TileLimits& lim) {
    // The pattern repeats every 16 rows and 9 columns, with height 0 on row 8. Stack i = 13 at y =
    // 0 therefore reads row 8, column 4, which is index 8 * 9 + 4 = 76.
    const float y = At(i, j).y;
    const int pc = PersistentBackground::Role(
        bg().patternNight, MathUtils::mod(static_cast<int>(y) - 8, 16) * 9 + MathUtils::mod(i, 9));
    // Halves round to the even row: with base 0.5, the tiles at y = 0 and y = 1 both count as
    // height 0, and y = 2 counts as height 2.
    return TileRules::Night(std::nearbyint(y - base), lim, pc).role;
  }
  /// The roles shown by every stack, by grid index.
  std::vector<int> Snapshot() {
    // Stacks are stored column by column, so stack (i, j) is found at i * 26 + j.
    std::vector<int> out;
    for (int i = 0; i < 40; ++i)
      for (int j = 0; j < 26; ++j) out.push_back(RoleShown(i, j));
    return out;
  }
};

TEST_F(Generator, InitFillsTheGridWithFlatGroundUpToTheOrigin) {
  BackgroundGenerator& g = gen();
  // 53 columns were placed: backgroundX went from -53 to 0 and lastsX round to 53 mod 40.
  EXPECT_EQ(bg().backgroundX, 0);
  EXPECT_EQ(g.lastsX, 13);
  EXPECT_EQ(g.lastLimit, (Vec2{0, 0}));
  EXPECT_EQ(g.lastLastLimit, (Vec2{0, 0}));
  // Placement k puts column k mod 40 at x = -52.5 + k. Columns 0 to 12 were used twice, so column
  // 13 is now the oldest at -39.5 and column 12 the newest at -0.5.
  EXPECT_FLOAT_EQ(At(13, 0).x, -39.5f);
  EXPECT_FLOAT_EQ(At(39, 0).x, -13.5f);
  EXPECT_FLOAT_EQ(At(0, 0).x, -12.5f);
  EXPECT_FLOAT_EQ(At(12, 0).x, -0.5f);
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 26; ++j) {
      // Row 13 stands at y = 0, so h is the row's distance from the flat rails.
      const int h = j - 13, role = RoleShown(i, j);
      if (std::abs(h) <= 1) EXPECT_TRUE(role == SpriteRole::grass0 || role == SpriteRole::grass1) << i << " " << h;
      else if (std::abs(h) == 2) EXPECT_TRUE(role == SpriteRole::bush0 || role == SpriteRole::bush1) << i << " " << h;
      else EXPECT_TRUE(role >= SpriteRole::tree0 && role <= SpriteRole::tree2) << i << " " << h;
    }
}

TEST_F(Generator, TheFirstRealColumnStandsAtHalfAUnit) {
  gen().Generate({{0, 0}}, 0);
  EXPECT_FLOAT_EQ(At(13, 0).x, 0.5f);
  EXPECT_FLOAT_EQ(At(13, 25).x, 0.5f);
  // The upper layers must move along with layer 0, or the stack would come apart.
  for (int l = 1; l < 4; ++l) EXPECT_FLOAT_EQ(bg().tile(13, 7, l).object->transform().localPosition().x, 0.5f);
  EXPECT_EQ(gen().lastsX, 14);
  EXPECT_EQ(bg().backgroundX, 1);
}

TEST_F(Generator, AOneEntryPresetIsOnlyFinishedByTheNext) {
  BackgroundGenerator& g = gen();
  logic().clock().SetWorld(3);
  g.Generate({{1, 0}}, 0);
  const std::vector<int> before = Snapshot();
  g.Generate({{2, 1}}, 0.5f);
  // The column of (1, 0) was finished now, with its neighbours; the column of (2, 1) only moved.
  EXPECT_EQ(g.lastLastLimit, (Vec2{1, 0}));
  EXPECT_EQ(g.lastLimit, (Vec2{2.5f, 1.5f}));
  EXPECT_FLOAT_EQ(At(14, 0).x, 1.5f);
  const std::vector<int> after = Snapshot();
  for (int j = 0; j < 26; ++j) EXPECT_EQ(after[14 * 26 + j], before[14 * 26 + j]) << j;
  for (int j = 0; j < 26; ++j)
    EXPECT_EQ(RoleShown(13, j), NightRole(13, j, 0.5f, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {2, 1}})) << j;
}

TEST_F(Generator, APresetOfThreeEntriesAtBaseTwo) {
  BackgroundGenerator& g = gen();
  logic().clock().SetWorld(3);
  g.Generate({{3, 1}}, 0);  // the newest column now has absolute limits (3, 1)
  const int oldColumn = 13;
  const std::vector<int> before = Snapshot();
  // Chosen so that every neighbour changes what its column shows.
  const Vec2 E0{0, -2}, E1{-1, -3}, E2{1, -1};
  g.Generate({E0, E1, E2}, 2);

  const Vec2 old{1, -1};  // (3, 1) seen from base 2
  const Vec2 previous{-2, -2};  // the flat column before it, seen from base 2
  int diagonals = 0;
  for (int j = 0; j < 26; ++j) {
    EXPECT_EQ(RoleShown(oldColumn, j), NightRole(oldColumn, j, 2, {previous, old, E0})) << j;
    EXPECT_EQ(RoleShown(14, j), NightRole(14, j, 2, {old, E0, E1})) << j;
    EXPECT_EQ(RoleShown(15, j), NightRole(15, j, 2, {E0, E1, E2})) << j;
    EXPECT_EQ(RoleShown(16, j), before[16 * 26 + j]) << "the column of E2 waits, row " << j;
    for (int c : {oldColumn, 14, 15}) {
      const int r = RoleShown(c, j);
      diagonals += r >= SpriteRole::nightRailDiagonalUpLeft && r <= SpriteRole::nightRailDiagonalDownRight;
    }
  }
  EXPECT_GT(diagonals, 0) << "the limits chosen here must make the neighbours matter";
  EXPECT_FLOAT_EQ(At(14, 0).x, 1.5f);
  EXPECT_FLOAT_EQ(At(15, 0).x, 2.5f);
  EXPECT_FLOAT_EQ(At(16, 0).x, 3.5f);
  EXPECT_EQ(g.lastsX, 17);
  EXPECT_EQ(bg().backgroundX, 4);
  EXPECT_FLOAT_EQ(g.baseY, 2);
  EXPECT_EQ(g.lastLimit, (Vec2{3, 1}));   // E2 + (2, 2)
  EXPECT_EQ(g.lastLastLimit, (Vec2{1, -1}));  // E1 + (2, 2)
}

TEST_F(Generator, RowsFollowTheCameraAndOnlyTheNewerHalfIsRedrawn) {
  BackgroundGenerator& g = gen();
  PersistentBackground& b = bg();
  // Mark every tile of the three lowest rows, to see which ones get new sprites.
  const host::Asset<host::Sprite> mark = b.sprites[SpriteRole::nightFloor][0];
  // The mark is a role that the redraw below does not choose, so a tile still carrying it was not
  // redrawn.
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 3; ++j) b.tile(i, j, 0).renderer->sprite = mark;
  // A row is 1.8125 units high in the world, so this is exactly three rows up.
  camera().SetPosition({0, 3 * 1.8125f, -10});
  g.CheckYPosition();

  EXPECT_EQ(b.backgroundY, 3);
  EXPECT_EQ(g.lastsY, 3);
  // The three lowest rows jump by the full grid height of 26, from -13 ... -11 to 13 ... 15, and
  // the other rows stay.
  for (int j = 0; j < 26; ++j) EXPECT_FLOAT_EQ(At(5, j).y, j < 3 ? static_cast<float>(j + 13) : static_cast<float>(j - 13)) << j;
  for (int l = 0; l < 4; ++l) EXPECT_FLOAT_EQ(b.tile(5, 1, l).object->transform().localPosition().y, 14);
  // m counts from the oldest column, here 13. The 21 oldest keep their sprites and the 19 newest,
  // from x = -18.5 on, are redrawn.
  for (int m = 0; m < 40; ++m) {
    const int i = (g.lastsX + m) % 40;
    for (int j = 0; j < 3; ++j) {
      const bool kept = b.tile(i, j, 0).renderer->sprite == mark;
      EXPECT_EQ(kept, m <= 20) << "m " << m << " row " << j;
      // Redrawn rows stand 13 to 15 above flat rails: trees.
      if (!kept) {
        EXPECT_TRUE(RoleShown(i, j) >= SpriteRole::tree0 && RoleShown(i, j) <= SpriteRole::tree2);
      }
    }
  }
  EXPECT_EQ(g.lastLimit, (Vec2{0, 0}));

  // And back down: the highest rows move below.
  camera().SetPosition({0, -1 * 1.8125f, -10});
  // Going from row 3 to row -1 moves four rows: rows 2, 1, 0 and 25 drop from 15 ... 12 to -11 ...
  // -14. lastsY wraps from 3 through 0 to 25.
  g.CheckYPosition();
  EXPECT_EQ(b.backgroundY, -1);
  EXPECT_EQ(g.lastsY, 25);
  EXPECT_FLOAT_EQ(At(0, 0).y, -13);
  EXPECT_FLOAT_EQ(At(0, 25).y, -14);
}

TEST_F(Generator, ACameraHalfwayBetweenRowsRoundsToTheEvenRow) {
  struct Case {
    float rows;
    int expected;
  };
  // The row height has an exact binary value, so the halves are true ties. The cases share one
  // grid, each starting from the row the previous one left.
  for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0}, Case{-1.5f, -2}, Case{0.49f, 0}}) {
    camera().SetPosition({0, c.rows * 1.8125f, -10});
    gen().CheckYPosition();
    EXPECT_EQ(bg().backgroundY, c.expected) << c.rows;
  }
}

TEST_F(Generator, ATransitionSpansOneColumnMoreThanItsPresets) {
  BackgroundGenerator& g = gen();
  logic().clock().SetWorld(3);
  g.SetTransitionTo(2, 0);
  EXPECT_EQ(g.transitionTo, 2);
  EXPECT_TRUE(g.transitioning);
  const int firstColumn = MathUtils::mod(g.lastsX - 1, 40);  // the newest column at the opening
  for (int p = 0; p < 4; ++p) {
    g.Generate({{0, 0}, {0, 0}}, 0);
    EXPECT_EQ(g.transitionIt, 2 * p + 2);
  }
  g.SetTransitionTo(-1, 0);
  EXPECT_FALSE(g.transitioning);
  EXPECT_EQ(g.transitionTo, 2);
  g.Generate({{0, 0}, {0, 0}}, 0);
  EXPECT_EQ(g.transitionTo, -1);
  EXPECT_EQ(g.transitionIt, 0);

  // Height 0 reads row 8 of the transition pattern: the columns take 0 ... 8 in order.
  const int row0 = 13;
  for (int it = 0; it < 9; ++it) {
    const int i = (firstColumn + it) % 40;
    EXPECT_EQ(RoleShown(i, row0), TestRoleOrNull(2, it, 8)) << it;
    EXPECT_FLOAT_EQ(bg().tile(i, row0, 0).object->transform().localRotation(), 0);
  }
  const int after = (firstColumn + 9) % 40;
  for (int j = 0; j < 26; ++j) EXPECT_EQ(RoleShown(after, j), NightRole(after, j, 0, {{0, 0}, {0, 0}, {0, 0}})) << j;
}

TEST_F(Generator, ClosingWithoutATransitionOnlyClearsTheFlag) {
  BackgroundGenerator& g = gen();
  g.transitioning = true;
  g.SetTransitionTo(-1, 5);
  EXPECT_FALSE(g.transitioning);
  EXPECT_EQ(g.transitionTo, -1);
  EXPECT_EQ(g.transitionIt, 0);
}

TEST_F(Generator, AFlippableStackTurnsAsOneWhenTheDrawIsAboveOneHalf) {
  BackgroundGenerator& g = gen();
  const SpriteList& list = bg().sprites[SpriteRole::house0];
  int flipped = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // Seeding twice with the same number lets the test see the draw that SetSprite is about to
    // make.
    rt->random().Seed(seed);
    const float q = rt->random().Value();
    rt->random().Seed(seed);
    g.SetSprite(2, 3, list, true);
    const float expected = q > 0.5f ? 180.0f : 0.0f;
    for (int l = 0; l < 4; ++l) EXPECT_FLOAT_EQ(bg().tile(2, 3, l).object->transform().localRotation(), expected) << seed;
    flipped += q > 0.5f;
  }
  // Both outcomes must occur among the 40 seeds, or the loop would prove only one of them.
  EXPECT_GT(flipped, 0);
  EXPECT_LT(flipped, 40);

  // Not flippable, or during a transition: upright, and no number is drawn.
  g.transitionTo = 1;
  rt->random().Seed(7);
  const float next = rt->random().Value();
  rt->random().Seed(7);
  g.SetSprite(2, 3, list, true);
  // Ending the transition first makes the second call depend on the flippable argument alone.
  g.transitionTo = -1;
  g.SetSprite(2, 4, list, false);
  EXPECT_FLOAT_EQ(bg().tile(2, 3, 0).object->transform().localRotation(), 0);
  EXPECT_FLOAT_EQ(bg().tile(2, 4, 0).object->transform().localRotation(), 0);
  // The generator still returns the first number after seed 7, so neither call used one up.
  EXPECT_EQ(rt->random().Value(), next);
}

TEST_F(Generator, ShortListsAndEmptyEntriesHideLayers) {
  BackgroundGenerator& g = gen();
  PersistentBackground& b = bg();
  // This list has only two sprites, so layers 2 and 3 have nothing to show and are switched off.
  g.SetSprite(6, 6, b.sprites[SpriteRole::grass1], false);
  EXPECT_TRUE(b.tile(6, 6, 0).renderer->enabled());
  EXPECT_TRUE(b.tile(6, 6, 1).renderer->enabled());
  EXPECT_FALSE(b.tile(6, 6, 2).renderer->enabled());
  EXPECT_FALSE(b.tile(6, 6, 3).renderer->enabled());
  g.SetSprite(6, 6, b.sprites[SpriteRole::tree0], false);
  // An empty entry inside a full list is different from a short list: the renderer stays enabled
  // with no sprite, and layer 2 still gets entry 2.
  EXPECT_TRUE(b.tile(6, 6, 1).renderer->enabled());
  EXPECT_FALSE(b.tile(6, 6, 1).renderer->sprite);
  EXPECT_EQ(b.tile(6, 6, 2).renderer->sprite, b.sprites[SpriteRole::tree0][2]);
  g.SetSprite(6, 6, b.nullSprite, true);
  EXPECT_EQ(RoleShown(6, 6), SpriteRole::nullSprite);
}

TEST_F(Generator, InitStartsOverFromARepositionedGrid) {
  BackgroundGenerator& g = gen();
  g.Generate({{4, 2}, {5, 3}}, 7);
  camera().SetPosition({0, 5 * 1.8125f, -10});
  g.CheckYPosition();
  // CheckYPosition is left out here on purpose, so Init alone has to bring the rows back from row
  // 5.
  camera().SetPosition({0, 0, -10});
  g.Init();
  EXPECT_EQ(g.lastsY, 0);
  EXPECT_EQ(bg().backgroundY, 0);
  EXPECT_FLOAT_EQ(g.baseY, 0);
  EXPECT_EQ(bg().backgroundX, 0);
  EXPECT_EQ(g.lastsX, 13);
  EXPECT_FLOAT_EQ(At(13, 0).x, -39.5f);
  EXPECT_FLOAT_EQ(At(13, 0).y, -13);
}

}  // namespace
