// The parallax movers, the bob and sway they share with the water, the water's material
// parameters, the world sprite and the pattern preview.

#include <cmath>

#include "BackgroundFixture.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Control.h"
#include "Scripts/World/Background/AnimatedWater.h"
#include "Scripts/World/Background/BackgroundHelper.h"
#include "Scripts/World/Background/ParallaxBackground.h"
#include "Scripts/World/Background/Parallaxed.h"
#include "Scripts/World/Background/ParallaxedFollower.h"
#include "Scripts/World/Background/SwitchBob.h"
#include "Scripts/World/Background/WorldRelativeSprite.h"
#include "BackgroundTestPattern.h"

namespace {

/// The bob after `frames` frames of 1/60 s with steady requests and groove.
SwitchBob Settle(int front, int back, float g, int frames = 600) {
  // Starts from a fresh bob and steps it with constant input. The default 600 frames are ten
  // seconds, long enough for the smoothing to come within the 1e-4 the checks allow.
  SwitchBob b;
  for (int i = 0; i < frames; ++i) b.Step(front, back, g, 1.0f / 60);
  return b;
}

TEST(SwitchBob, FollowsTheRequestsAndTheBeat) {
  struct Case {
    int front, back;
    float g, deltaY, control;
  };
  // The rows fit control = (front + back) / 2 and deltaY = g x (control + 0.5 x (1 - |control|)).
  // For requests 1 and 0 at full groove that is 0.5 + 0.5 x 0.5 = 0.75. Opposite requests cancel
  // and leave just the beat's half.
  for (const Case& c : {Case{0, 0, 1, 0.5f, 0}, Case{0, 0, 0.4f, 0.2f, 0}, Case{1, 1, 1, 1, 1}, Case{-1, -1, 1, -1, -1},
                        Case{1, -1, 1, 0.5f, 0}, Case{1, 0, 1, 0.75f, 0.5f}, Case{0, 0, 0, 0, 0}}) {
    const SwitchBob b = Settle(c.front, c.back, c.g);
    EXPECT_NEAR(b.deltaY, c.deltaY, 1e-4f) << c.front << " " << c.back << " " << c.g;
    EXPECT_NEAR(b.controlDeltaY, c.control, 1e-4f);
  }
  // One frame of a long stall moves all the way (the smoothing is clamped to 1).
  SwitchBob b;
  b.Step(1, 1, 1, 0.5f);
  EXPECT_FLOAT_EQ(b.controlDeltaY, 1);
  EXPECT_FLOAT_EQ(b.deltaY, 1);
}

TEST(SwitchBob, SwaysAfterACrashAndStillsAfterThreeSeconds) {
  // The samples fit a sine with a period of two seconds that fades linearly over three: at 0.5 s
  // the sine is 1 and the fade 1 - 0.5 / 3, at 1.5 s the sine is -1 and the fade 0.5.
  EXPECT_NEAR(SwitchBob::Sway(0.5f), 1 - 1.0f / 6, 1e-6f);
  EXPECT_NEAR(SwitchBob::Sway(1.5f), -(1 - 0.5f), 1e-6f);
  EXPECT_NEAR(SwitchBob::Sway(0), 0, 1e-6f);
  // The 3.5 s sample needs a real cut-off: the faded sine carried on past three seconds would give
  // 1/6 there, not 0.
  for (float t : {3.0f, 3.5f, 10.0f}) EXPECT_FLOAT_EQ(SwitchBob::Sway(t), 0) << t;
}

class Parallax : public BackgroundTest {
 protected:
  void SetUp() override { Boot(0); }  // the title state: no music, so no groove
  host::GameObject& layer(int i) { return *bg().anchors[static_cast<size_t>(i)]; }
};

TEST_F(Parallax, LayersStandAgainstTheCameraByTheirFactors) {
  Frames(1);
  for (int i = 0; i < 4; ++i) {
    const host::Vec3 p = layer(i).transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5f) << i;
    EXPECT_NEAR(p.y, 0, 1e-5f) << i;
    EXPECT_FLOAT_EQ(p.z, 0);
  }
  // A layer stands at camera x times (1 - factor). With the camera at 100, factor 1.01 puts layer
  // 1 at -1 and 0.99 puts layer 3 at +1, while layer 0 has factor 1 and stays fixed in the world.
  camera().SetPosition({100, 0, -10});
  Frames(1);
  EXPECT_NEAR(layer(1).transform().position().x, -1, 1e-4f);
  EXPECT_NEAR(layer(3).transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(layer(0).transform().position().x, 0, 1e-4f);
}

TEST_F(Parallax, BaseYShiftsTheLayersContent) {
  layer(0).GetComponent<ParallaxBackground>()->SetBaseY(14.52f);
  camera().SetPosition({0, 4, -10});
  layer(1).GetComponent<ParallaxBackground>()->SetBaseY(2);
  Frames(1);
  EXPECT_NEAR(layer(0).transform().position().y, -14.52f, 1e-5f);
  // The base height is added to the camera's before scaling and then taken off again: 6 x -0.015 -
  // 2 = -2.09. For layer 0 the scaled part vanishes and only minus the base remains.
  EXPECT_NEAR(layer(1).transform().position().y, (4 + 2) * (1 - 1.015f) - 2, 1e-5f);
}

TEST_F(Parallax, TheLayersSwayAfterACrash) {
  Frames(1);
  logic().clock().SetDeadTime(static_cast<float>(rt->time().time() + 1.0 / 60 - 0.5));
  Frames(1);
  const ParallaxBackground& p1 = *layer(1).GetComponent<ParallaxBackground>();
  EXPECT_NEAR(p1.deltaX, 0.8333f, 1e-3f);
  EXPECT_NEAR(layer(1).transform().position().x, 0.01f * 7 * p1.deltaX, 1e-5f);
  EXPECT_NEAR(layer(3).transform().position().x, -0.01f * 7 * p1.deltaX, 1e-5f);
  EXPECT_NEAR(layer(0).transform().position().x, 0, 1e-6f);
  logic().clock().SetDeadTime(static_cast<float>(rt->time().time() - 3));
  Frames(1);
  EXPECT_FLOAT_EQ(p1.deltaX, 0);
}

TEST_F(Parallax, RequestsWithoutABeatDoNotBob) {
  Control::requests(*rt) = {1, 1};
  Frames(120);
  const ParallaxBackground& p2 = *layer(2).GetComponent<ParallaxBackground>();
  EXPECT_NEAR(p2.bob.controlDeltaY, 1, 1e-3f);
  EXPECT_FLOAT_EQ(p2.bob.deltaY, 0);
  EXPECT_NEAR(layer(2).transform().position().y, 0, 1e-5f);
}

TEST_F(Parallax, ParallaxedMovesIntoItsLayerOnce) {
  host::GameObject& spot = rt->CreateObject("Spot");
  spot.transform().SetPosition({4, 3, 0});
  host::GameObject& deco = rt->CreateObject("Deco", &spot.transform());
  deco.AddComponent<Parallaxed>().level = 2;
  Frames(1);
  EXPECT_EQ(deco.transform().parent(), &layer(2).transform());
  // The world position survives the change of parent, so the local one is divided by the layer's
  // scale: 4 / 2.25 is about 1.778.
  EXPECT_NEAR(deco.transform().localPosition().x, 4 / 2.25f, 1e-5f);
  EXPECT_NEAR(deco.transform().localPosition().y, 3 / 1.8125f, 1e-5f);
  // Moving the former parent must have no effect now, since the object took its place once and no
  // longer depends on it.
  spot.transform().SetPosition({9, 9, 0});
  Frames(1);
  EXPECT_NEAR(deco.transform().localPosition().x, 4 / 2.25f, 1e-5f);
}

TEST_F(Parallax, AFollowerTracksItsObjectInItsLayerAndDiesWithIt) {
  host::GameObject& followed = rt->CreateObject("Lamp");
  followed.transform().SetPosition({3, 2, 0});
  followed.transform().SetRotation(-30);
  host::GameObject& deco = rt->CreateObject("Glow", &followed.transform());
  deco.AddComponent<ParallaxedFollower>().level = 1;
  camera().SetPosition({10, 0, -10});
  Frames(2);
  // Unlike Parallaxed, the follower leaves its parent without joining the layer, and works out its
  // world position anew from the followed object.
  EXPECT_EQ(deco.transform().parent(), nullptr);
  const host::Vec3 layerPos = layer(1).transform().position();
  // Layer 1 stands at 10 x (1 - 1.01) = -0.1, so the glow lands at 3.03 - 0.1 = 2.93.
  EXPECT_NEAR(deco.transform().position().x, 3 * 1.01f + layerPos.x, 1e-4f);
  EXPECT_NEAR(deco.transform().position().y, 2 * 1.015f + layerPos.y, 1e-4f);
  // Adding a full turn first keeps the argument of fmod positive, so -30 and 330 degrees compare
  // as equal.
  EXPECT_NEAR(std::fmod(deco.transform().rotation() + 360, 360), 330, 1e-3f);

  // The Ref turns false once its object is gone, so the test can go on asking after the glow
  // without touching a freed object.
  host::Ref<host::GameObject> glow(&deco);
  rt->Destroy(followed);
  Frames(1);  // the lamp is freed at the end of this frame
  EXPECT_TRUE(glow);
  Frames(1);  // the follower notices and goes
  EXPECT_FALSE(glow);
}

TEST_F(Parallax, WaterGetsTheCameraAndItsBob) {
  host::GameObject& water = rt->CreateObject("Water");
  water.AddComponent<host::SpriteRenderer>();
  auto& w = water.AddComponent<AnimatedWater>();
  camera().SetPosition({3, 4, -10});
  Frames(2);
  host::Material& m = water.GetComponent<host::SpriteRenderer>()->sharedMaterial();
  EXPECT_EQ(m.GetVector("cameraPosition"), (host::Vec4{3, 4, -10, 0}));
  EXPECT_EQ(m.GetVector("ownPosition"), (host::Vec4{0, 0, 0, 0}));
  logic().clock().SetDeadTime(static_cast<float>(rt->time().time() + 1.0 / 60 - 0.5));
  Frames(1);
  EXPECT_NEAR(m.GetVector("ownPosition").x, 0.25f * (1 - 1.0f / 6), 1e-3f);
  EXPECT_EQ(w.position.w, 0);
}

TEST_F(Parallax, AWorldSpriteKeepsTheWorldOfItsStart) {
  const PersistentBackground& b = bg();
  logic().clock().SetWorld(2);
  host::GameObject& sign = rt->CreateObject("Sign");
  auto& r = sign.AddComponent<host::SpriteRenderer>();
  auto& s = sign.AddComponent<WorldRelativeSprite>();
  for (int wld = 0; wld < 4; ++wld) s.sprites.push_back(b.sprites[static_cast<size_t>(wld)][0]);
  Frames(1);
  EXPECT_EQ(r.sprite, b.sprites[2][0]);
  logic().clock().SetWorld(3);
  Frames(1);
  EXPECT_EQ(r.sprite, b.sprites[2][0]);

  host::GameObject& shortSign = rt->CreateObject("Short");
  auto& r2 = shortSign.AddComponent<host::SpriteRenderer>();
  shortSign.AddComponent<WorldRelativeSprite>().sprites = {b.sprites[0][0]};
  Frames(1);
  EXPECT_FALSE(r2.sprite);
  EXPECT_TRUE(rt->log().Contains("Short: WorldRelativeSprite needs a SpriteRenderer and a sprite for world 3, but has 1 sprites"));
}

TEST_F(Parallax, ThePreviewLaysTheSixPatternsSideBySide) {
  host::GameObject& preview = rt->CreateObject("Preview");
  preview.AddComponent<BackgroundHelper>().bg = &bg();
  Frames(1);
  const PersistentBackground& b = bg();
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  int expectedTiles = 0;
  // A cell yields one tile for each sprite of its role, less one where the role is tree0. Pattern
  // 3 has only eight rows, taken from the upper half of its block, hence r + 8.
  for (int p = 0; p < 6; ++p)
    for (int c = 0; c < 9; ++c)
      for (int r = 0; r < (p == 3 ? 8 : 16); ++r)
        expectedTiles += static_cast<int>(b.sprites[static_cast<size_t>(TestRoleOrNull(p, c, p == 3 ? r + 8 : r))].size()) -
                         (TestRoleOrNull(p, c, p == 3 ? r + 8 : r) == SpriteRole::tree0);
  ASSERT_EQ(preview.transform().childCount(), expectedTiles);
  bool cliffSeen = false;
  for (const host::Transform* t : preview.transform().children()) {
    const host::Vec3 p = t->localPosition();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // Pattern 3 fills columns 27 to 35, nine per pattern. Row r lies at y = r - 17, so its lowest
    // row, 8, stands at -9.
    if (p.x >= 27 && p.x <= 35) {
      cliffSeen = true;
      EXPECT_GE(p.y, -9);
    }
    EXPECT_FLOAT_EQ(t->localRotation(), 0);
    EXPECT_TRUE(t->gameObject().GetComponent<host::SpriteRenderer>()->enabled());
  }
  EXPECT_TRUE(cliffSeen);
  // Six patterns of nine columns without gaps span x from 0 to 53, and rows 0 to 15 span y from
  // -17 to -2.
  EXPECT_FLOAT_EQ(minX, 0);
  EXPECT_FLOAT_EQ(maxX, 53);
  EXPECT_FLOAT_EQ(minY, -17);
  EXPECT_FLOAT_EQ(maxY, -2);
  // Cell (2, 5) of the city pattern, on its layer 0.
  const int role = TestRoleOrNull(1, 2, 5);
  // Pattern 1 starts at column 9, so the cell stands at x = 9 + 2 = 11 and y = 5 - 17 = -12.
  // Several tiles can share that spot, one per sprite of the role, so a single match is enough.
  bool found = false;
  for (const host::Transform* t : preview.transform().children())
    if (t->localPosition().x == 11 && t->localPosition().y == -12)
      found = found || t->gameObject().GetComponent<host::SpriteRenderer>()->sprite == b.sprites[static_cast<size_t>(role)][0];
  EXPECT_TRUE(found);
}

}  // namespace
