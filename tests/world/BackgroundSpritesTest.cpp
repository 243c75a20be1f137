// The sprite sets: colour conversion, the six patterns, the role table, the layer objects and the
// persistent tile grid.

#include <cmath>
#include <limits>

#include "BackgroundFixture.h"
#include "Scripts/Values.h"
#include "Scripts/World/Background/ParallaxBackground.h"
#include "Scripts/World/Background/PatternColor.h"
#include "BackgroundTestPattern.h"

namespace {

// Checks the data and objects the background is built from: float colours turned into bytes,
// texture blocks read into pattern cells, the sprite lists by role, and the four layer anchors
// with their grid of tiles. The colour test stands alone; the others boot a runtime and inspect
// its PersistentBackground, with TestRole supplying the expected cell values. The later tests load
// scenes to see when the grid is kept and when it is put back, and finally add a second component
// that has no content.
struct ByteCase {
  float value;
  int expected;
};

TEST(PatternColor, ClampsScalesAndRoundsHalvesToEven) {
  // Values outside 0 to 1 are clamped and NaN gives 0. Ties go to the even byte: 0.5 gives 0, 1.5
  // and 2.5 both give 2, 3.5 gives 4, and 0.5f, which scales to 127.5, gives 128.
  const ByteCase cases[] = {
      {-0.3f, 0},           {1.7f, 255},          {0.0f, 0},           {1.0f, 255},
      {0.5f / 255, 0},      {1.5f / 255, 2},      {2.5f / 255, 2},     {3.5f / 255, 4},
      {126.5f / 255, 126},  {0.5f, 128},          {47.0f / 255, 47},   {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const ByteCase& c : cases) {
    EXPECT_EQ(ToColor32({c.value, 0, 0, 0}).r, c.expected) << c.value;
    EXPECT_EQ(ToColor32({0, 0, 0, c.value}).a, c.expected) << c.value;
  }
  // The scaled values are 25.5, 51, 76.5 and 102; the two ties go up to 26 and down to 76.
  EXPECT_EQ(ToColor32({0.1f, 0.2f, 0.3f, 0.4f}), (Color32{26, 51, 76, 102}));
}

TEST_F(BackgroundTest, ReadsTheSixBlocksFromTheBottomRow) {
  Boot();
  const PersistentBackground& b = bg();
  // Indexed by the block's place in the texture. The cliff's place is null because its pattern has
  // only half the rows and is checked separately below.
  const Pattern* full[] = {&b.transForestCity, &b.patternCity, &b.transCityCliff, nullptr, &b.transCliffNight, &b.patternNight};
  for (int block = 0; block < 6; ++block) {
    if (block == 3) continue;
    ASSERT_EQ(full[block]->size(), 9u * 16u);
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 9; ++c) {
        // Roles end at 60, so a larger red value cannot index the sprite table and must be read as
        // nullSprite.
        const int expected = TestRole(block, c, r) <= 60 ? TestRole(block, c, r) : SpriteRole::nullSprite;
        EXPECT_EQ((*full[block])[static_cast<size_t>(r * 9 + c)].r, expected) << block << " " << c << " " << r;
      }
  }
  // The cliff block holds only its upper half: cell (c, 0) is texture pixel (27 + c, 8).
  ASSERT_EQ(b.patternCliff.size(), 9u * 8u);
  // Pattern row r comes from block row r + 8: index 11 is cell (2, 1) and holds block row 9.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 9; ++c) EXPECT_EQ(b.patternCliff[static_cast<size_t>(r * 9 + c)].r, TestRole(3, c, r + 8));
}

TEST_F(BackgroundTest, AnOutOfRangeCellShowsNothingAndIsReported) {
  Boot();
  // The night block is the sixth, starting at texture column 5 * 9 = 45, so its cell (0, 15) is
  // pixel (45, 15), the place the log has to name.
  EXPECT_EQ(PersistentBackground::Role(bg().patternNight, 15 * 9 + 0), SpriteRole::nullSprite);
  bool reported = false;
  for (const std::string& line : rt->log().lines())
    reported = reported || (line.find("test-patterns.xpm") != std::string::npos && line.find("(45, 15") != std::string::npos &&
                            line.find("red 200") != std::string::npos);
  EXPECT_TRUE(reported);
}

TEST_F(BackgroundTest, GetPatternNamesTheSixPatterns) {
  Boot();
  PersistentBackground& b = bg();
  // Pattern numbers start at 1, one more than the block index used above; numbers outside 1 to 6
  // give null.
  EXPECT_EQ(b.GetPattern(1), &b.transForestCity);
  EXPECT_EQ(b.GetPattern(2), &b.patternCity);
  EXPECT_EQ(b.GetPattern(3), &b.transCityCliff);
  EXPECT_EQ(b.GetPattern(4), &b.patternCliff);
  EXPECT_EQ(b.GetPattern(5), &b.transCliffNight);
  EXPECT_EQ(b.GetPattern(6), &b.patternNight);
  EXPECT_EQ(b.GetPattern(0), nullptr);
  EXPECT_EQ(b.GetPattern(7), nullptr);
}

TEST_F(BackgroundTest, RoleTableFollowsTheRoleOrder) {
  Boot();
  PersistentBackground& b = bg();
  ASSERT_EQ(b.sprites.size(), 61u);
  // Role 47 is nullSprite: it keeps its place in the table so that later roles keep their index,
  // but its list stays empty.
  EXPECT_TRUE(b.sprites[47].empty());
  EXPECT_TRUE(b.nullSprite.empty());
  EXPECT_EQ(b.sprites[SpriteRole::grass1].size(), 2u);
  for (int r = 0; r < SpriteRole::count; ++r) {
    if (r == SpriteRole::nullSprite || r == SpriteRole::grass1) continue;
    ASSERT_EQ(b.sprites[static_cast<size_t>(r)].size(), 4u) << SpriteRole::names[r];
    for (int l = 0; l < 4; ++l) {
      if (r == SpriteRole::tree0 && l == 1) continue;
      // Sprites are numbered four to a role, so role 2 on layer 3 is roles_11. Any shift in the
      // table shows up as a wrong name.
      EXPECT_EQ(b.sprites[static_cast<size_t>(r)][static_cast<size_t>(l)].name, "roles_" + std::to_string(4 * r + l));
    }
  }
  // The gap is kept as an empty entry; dropping it would move the sprites of layers 2 and 3 down
  // by one.
  EXPECT_FALSE(b.sprites[SpriteRole::tree0][1]);
  EXPECT_STREQ(SpriteRole::names[SpriteRole::trainCrossing], "trainCrossing");
  EXPECT_STREQ(SpriteRole::names[SpriteRole::nightFloor], "nightFloor");
}

TEST_F(BackgroundTest, LayerObjectsGrowAboveTheGroundAndShrinkBelow) {
  Boot();
  PersistentBackground& b = bg();
  ASSERT_EQ(b.anchors.size(), 4u);
  struct Layer {
    const char* name;
    float sx, sy;  // multipliers on the template's scale (2.25, 1.8125)
  };
  // Layer 2 has the factors of layer 1 squared: 1.01 * 1.01 = 1.0201 and 1.015 * 1.015 = 1.030225.
  // Layer 3 is the one that shrinks.
  const Layer layers[] = {{"parallax0", 1, 1}, {"parallax1", 1.01f, 1.015f}, {"parallax2", 1.0201f, 1.030225f}, {"parallax3", 0.99f, 0.985f}};
  for (int i = 0; i < 4; ++i) {
    host::GameObject& a = *b.anchors[static_cast<size_t>(i)];
    EXPECT_EQ(a.name(), layers[i].name);
    // The tiles are children of these anchors, so the grid can outlive a scene change only if the
    // anchors do.
    EXPECT_TRUE(a.survivesSceneLoad());
    EXPECT_NEAR(a.transform().localScale().x, 2.25f * layers[i].sx, 1e-5f) << i;
    EXPECT_NEAR(a.transform().localScale().y, 1.8125f * layers[i].sy, 1e-5f) << i;
    EXPECT_NEAR(b.parallaxes[static_cast<size_t>(i)]->parallax.x, layers[i].sx, 1e-6f) << i;
    EXPECT_NEAR(b.parallaxes[static_cast<size_t>(i)]->parallax.y, layers[i].sy, 1e-6f) << i;
    EXPECT_EQ(b.parallaxes[static_cast<size_t>(i)]->gameObject().name(), layers[i].name);
  }
}

TEST_F(BackgroundTest, GridStartsHiddenLeftOfTheOrigin) {
  Boot(0);
  PersistentBackground& b = bg();
  ASSERT_EQ(b.currentBackground.size(), 40u * 26u * 4u);
  EXPECT_EQ(b.backgroundX, -53);
  EXPECT_EQ(b.backgroundY, 0);
  // A tile's scale undoes the template's: 1 / 2.25 = 0.4444 and 1 / 1.8125 = 0.5517. Layers 1 and
  // 2 multiply this by 1.01 and 1.0201, while layer 3 keeps the plain inverse.
  const host::Vec3 tileScales[] = {{0.44444445f, 0.55172414f, 1}, {0.4488889f, 0.5572414f, 1.01f},
                                   {0.4533778f, 0.5628138f, 1.0201f}, {0.44444445f, 0.55172414f, 1}};
  for (int l = 0; l < 4; ++l) {
    const host::Transform& first = b.tile(0, 0, l).object->transform();
    const host::Transform& last = b.tile(39, 25, l).object->transform();
    EXPECT_EQ(first.parent(), &b.anchors[static_cast<size_t>(l)]->transform());
    // Column i starts at i - 40 - 53 + 0.5, which gives -92.5 for column 0 and -53.5 for column
    // 39. Row j starts at j - 13.
    EXPECT_FLOAT_EQ(first.localPosition().x, -92.5f);
    EXPECT_FLOAT_EQ(first.localPosition().y, -13);
    EXPECT_FLOAT_EQ(last.localPosition().x, -53.5f);
    EXPECT_FLOAT_EQ(last.localPosition().y, 12);
    // Each tile keeps the depth its template gives it.
    EXPECT_FLOAT_EQ(first.localPosition().z, l < 3 ? -static_cast<float>(l) : 1.0f);
    EXPECT_NEAR(first.localScale().x, tileScales[l].x, 1e-6f) << l;
    EXPECT_NEAR(first.localScale().y, tileScales[l].y, 1e-6f) << l;
    EXPECT_NEAR(first.localScale().z, tileScales[l].z, 1e-6f) << l;
  }
  for (const BackgroundTile& t : b.currentBackground) ASSERT_FALSE(t.renderer->enabled());
}

TEST_F(BackgroundTest, OnlyTheMenuSceneRepositionsTheGrid) {
  Boot(0);
  PersistentBackground& b = bg();
  const size_t objects = rt->objectCount();
  // One tile is changed by hand in position, rotation and visibility, so that a reset can be told
  // from an untouched grid. Its z of -2 is the depth layer 2 has anyway.
  BackgroundTile& t = b.tile(3, 4, 2);
  t.object->transform().SetLocalPosition({7, 8, -2});
  t.object->transform().SetLocalRotation(180);
  t.renderer->SetEnabled(true);
  b.backgroundX = 11;
  b.backgroundY = 5;

  rt->LoadSceneNow(kOtherScene);
  // The same address shows that the component was carried over and not built anew, which also
  // keeps the references b and t usable.
  EXPECT_EQ(&bg(), &b);
  EXPECT_EQ(b.backgroundX, 11);
  EXPECT_EQ(b.backgroundY, 5);
  EXPECT_FLOAT_EQ(t.object->transform().localPosition().x, 7);
  EXPECT_TRUE(t.renderer->enabled());

  rt->LoadSceneNow(kMenuScene);
  EXPECT_EQ(b.backgroundX, -53);
  EXPECT_EQ(b.backgroundY, 0);
  const host::Vec3 p = t.object->transform().localPosition();
  // Column 3 returns to -89.5 and row 4 to -9, the same formula as for a fresh grid.
  EXPECT_FLOAT_EQ(p.x, 3 - 40 - 53 + 0.5f);
  EXPECT_FLOAT_EQ(p.y, 4 - 13);
  EXPECT_FLOAT_EQ(p.z, -2);
  EXPECT_FALSE(t.renderer->enabled());
  EXPECT_FLOAT_EQ(t.object->transform().localRotation(), 180);  // rotations stay as they were
  // No tile was made or lost on the way.
  EXPECT_EQ(rt->objectCount(), objects);
}

TEST_F(BackgroundTest, BrokenContentIsReportedAndBuildsNothing) {
  Boot(0);
  host::GameObject& holder = rt->CreateObject("Broken");
  // The component is added without its template and texture. It sets itself up during
  // AddComponent, so the results can be checked at once without running a frame.
  auto& broken = holder.AddComponent<PersistentBackground>();
  EXPECT_FALSE(broken.built());
  // The role table still gets its full length, so looking up a role stays within range even though
  // no grid exists.
  EXPECT_EQ(broken.sprites.size(), 61u);
  EXPECT_TRUE(rt->log().Contains("Broken: PersistentBackground has no anchor template; the background is not built"));
  EXPECT_TRUE(rt->log().Contains(
      "Broken: PersistentBackground has no backgroundPatterns texture; every pattern cell shows nothing"));
  // Reposition must also cope with a grid that has no tiles.
  broken.Reposition();
  EXPECT_EQ(broken.backgroundX, -53);
}

}  // namespace
