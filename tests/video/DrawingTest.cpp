// Cameras, sorting, culling and batching of the frame's sprites.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Host/Video/CullingGrid.h"
#include "Host/Video/RenderRegistry.h"
#include "Host/Video/SortingLayers.h"
#include "Host/Video/SpriteAtlas.h"
#include "Host/Video/SpriteRenderer.h"
#include "Host/Video/VideoSystem.h"

namespace {

host::RuntimeDef Screen(int w, int h) {
  host::RuntimeDef def;
  def.screen.width = w;
  def.screen.height = h;
  def.screen.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return def;
}

class Drawing : public ::testing::Test {
 protected:
  Drawing() : rt(Screen(800, 400)) {
    host::RegisterHostComponents();
    video = &rt.AddSubsystem(std::make_unique<host::VideoSystem>(rt));
    cam = &rt.CreateObject("Main Camera").AddComponent<host::Camera>();
    cam->gameObject().SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->orthographicSize = 5;  // 20 x 10 units at 40 pixels per unit
  }
  host::SpriteRenderer& Sprite(const std::string& name, host::Vec3 at, const char* layer = "Default", int order = 0,
                               host::Transform* parent = nullptr) {
    auto& r = rt.CreateObject(name, parent).AddComponent<host::SpriteRenderer>();
    r.transform().SetLocalPosition(at);
    r.sprite = host::AssetLibrary<host::Sprite>::Get(rt, "test-tile");
    r.SetSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
  }
  // The sprites drawn, in drawing order, told apart by the x of their first vertex.
  std::vector<float> DrawnXs() {
    video->Record();
    std::vector<float> xs;
    const auto v = video->lastFrame().vertices();
    for (size_t i = 0; i < v.size(); i += 4) xs.push_back(v[i].position.x);
    return xs;
  }
  host::Runtime rt;
  host::VideoSystem* video;
  host::Camera* cam;
};

TEST_F(Drawing, CameraConvertsBetweenScreenAndWorld) {
  cam->transform().SetPosition({3, -2, -10});
  EXPECT_EQ(cam->pixelWidth(), 800);
  EXPECT_EQ(cam->aspect(), 2.0f);
  struct Case {
    host::Vec3 screen, world;
  };
  const Case cases[] = {{{400, 200, 10}, {3, -2, 0}}, {{0, 0, 10}, {-7, -7, 0}}, {{800, 400, 10}, {13, 3, 0}}, {{440, 180, 10}, {4, -2.5f, 0}}};
  for (const Case& c : cases) {
    EXPECT_EQ(cam->ScreenToWorldPoint(c.screen), c.world);
    EXPECT_EQ(cam->WorldToScreenPoint(c.world), c.screen);
  }
  // A viewport on the right half: its own pixel rectangle, the same scale.
  cam->viewportPosition = {0.5f, 0};
  cam->viewportSize = {0.5f, 1};
  EXPECT_EQ(cam->pixelRect(), (host::PixelRect{400, 0, 400, 400}));
  EXPECT_EQ(cam->ScreenToWorldPoint({600, 200, 0}), (host::Vec3{3, -2, -10}));
  EXPECT_FALSE(cam->ContainsScreenPoint({100, 100}));
  EXPECT_EQ(host::Camera::main(rt), cam);
}

TEST_F(Drawing, SortingLayerThenOrderThenFarBeforeNear) {
  Sprite("foreground", {-8, 0, 50}, "Foreground");
  Sprite("near", {-4, 0, -1});
  Sprite("far", {0, 0, 3});
  Sprite("ordered", {4, 0, 9}, "Default", 1);
  Sprite("background", {8, 0, -9}, "Background");
  const auto xs = DrawnXs();
  ASSERT_EQ(xs.size(), 5u);
  // Tiles are 2.25 units wide around their centres; 40 pixels per unit from x = -10.
  auto left = [](float centre) { return std::nearbyint((centre - 1.125f + 10) * 40); };
  EXPECT_EQ(xs, (std::vector<float>{left(8), left(0), left(-4), left(4), left(-8)}));
}

TEST_F(Drawing, SpritesOutsideTheViewAndOffTheCameraLayersAreSkipped) {
  Sprite("inside", {0, 0, 0});
  Sprite("edge", {10.5f, 0, 0});     // overlaps the right edge by a little
  Sprite("outside", {12, 0, 0});
  auto& turned = Sprite("turned", {0, 6.0f, 0});
  turned.transform().SetLocalRotation(90);  // 2.25 tall when turned: reaches into the view, upright it would not
  Sprite("hidden", {0, 0, 0}).gameObject().SetLayer(5);
  cam->cullingMask = ~(1 << 5);
  video->Record();
  EXPECT_EQ(video->recorder().drawn(), 3u);
  EXPECT_EQ(video->recorder().culled(), 2u);
}

TEST_F(Drawing, ASpriteOutOfSightIsSeenAgainAfterItsSpriteOrAnyParentChanges) {
  // A spark on a cart, just beyond the right edge of the view (x = 10); a tile there would
  // reach into it. Each step is recorded, so what was found out of sight is kept in between.
  host::Transform& cart = rt.CreateObject("cart").transform();
  auto& lamp = Sprite("lamp", {10.5f, 0, 0}, "Default", 0, &cart);
  const auto spark = host::AssetLibrary<host::Sprite>::Get(rt, "test-spark");
  const auto tile = lamp.sprite;
  lamp.sprite = spark;
  auto& other = Sprite("other", {-30, 0, 0});  // out of sight, after the lamp in the registry's list
  struct Step {
    const char* what;
    std::function<void()> act;
    size_t drawn;
  };
  const Step steps[] = {
      {"a spark beyond the edge", [] {}, 0},
      {"a tile in its place", [&] { lamp.sprite = tile; }, 1},
      {"a spark again", [&] { lamp.sprite = spark; }, 0},
      {"the cart moves left", [&] { cart.SetLocalPosition({-1, 0, 0}); }, 1},
      // Read between the move and the frame, the lamp's matrix is up to date before it is drawn.
      {"the cart moves back, read", [&] { cart.SetLocalPosition({0, 0, 0}), (void)lamp.transform().position(); }, 0},
      {"the cart halves", [&] { cart.SetLocalScale({0.5f, 0.5f, 1}); }, 1},
      {"no sprite", [&] { lamp.sprite = {}; }, 0},
      {"the spark back", [&] { lamp.sprite = spark; }, 1},
      {"the cart turns", [&] { cart.SetLocalRotation(90); }, 0},  // up at y = 5.25
      {"the lamp away", [&] { lamp.SetEnabled(false); }, 0},
      {"the other in sight", [&] { other.transform().SetLocalPosition({0, 0, 0}); }, 1},
      {"the lamp back", [&] { lamp.SetEnabled(true); }, 1},
      {"the lamp comes down", [&] { lamp.transform().SetLocalPosition({9.5f, 0, 0}); }, 2},
      {"the other away", [&] { other.SetEnabled(false); }, 1},
  };
  for (const Step& s : steps) {
    s.act();
    video->Record();
    EXPECT_EQ(video->recorder().drawn(), s.drawn) << s.what;
  }
}

TEST_F(Drawing, ABackgroundOfThousandsOfTilesIsOneCallPerSortedRun) {
  // Four moving layers of tiles, as the background has: 4160 sprites from the atlas.
  for (int layer = 0; layer < 4; ++layer) {
    host::Transform& parent = rt.CreateObject("layer" + std::to_string(layer)).transform();
    parent.SetLocalPosition({0, 0, static_cast<float>(layer)});
    for (int i = 0; i < 1040; ++i)
      Sprite("t", {static_cast<float>(i % 40) * 0.5f - 10, static_cast<float>(i / 40) * 0.4f - 5, 0}, "Background", 0, &parent);
  }
  video->Record();
  EXPECT_EQ(video->recorder().drawn(), 4160u);
  EXPECT_EQ(video->lastFrame().geometryCalls(), 1);
  // A camera of its own adds one call; a second atlas-wide run does not split the first.
  auto& second = rt.CreateObject("Second").AddComponent<host::Camera>();
  second.viewportSize = {0.5f, 0.5f};
  second.depth = 1;
  video->Record();
  EXPECT_EQ(video->lastFrame().geometryCalls(), 2);
}

/// Counts how often a transform's world placement went stale after being read.
struct StaleCount : host::Transform::Watcher {
  void TransformChanged(host::Transform&) override { ++count; }
  int count = 0;
};

class GridDrawing : public Drawing {
 protected:
  // A layer of 40 x 26 tiles one local unit apart, scaled as the background's are, with a grid.
  GridDrawing() : layer(rt.CreateObject("layer").transform()), grid(layer.gameObject().AddComponent<host::CullingGrid>()) {
    layer.SetLocalScale({2.25f, 1.8125f, 1});
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 26; ++y) {
        auto& r = Sprite("tile", {static_cast<float>(x - 20) + 0.5f, static_cast<float>(y - 13), 0}, "Background", 0, &layer);
        r.transform().SetLocalScale({1 / 2.25f, 1 / 1.8125f, 1});
        if ((x + y) % 3 == 0) r.transform().SetLocalRotation(180);
        tiles.push_back(&r);
      }
  }
  // Every quad of the frame (its first corner and texture corner), in no particular order.
  std::vector<std::tuple<float, float, float, float>> Quads() {
    video->Record();
    std::vector<std::tuple<float, float, float, float>> out;
    const auto v = video->lastFrame().vertices();
    for (size_t i = 0; i < v.size(); i += 4) out.emplace_back(v[i].position.x, v[i].position.y, v[i].tex_coord.x, v[i].tex_coord.y);
    std::sort(out.begin(), out.end());
    return out;
  }
  host::Transform& layer;
  host::CullingGrid& grid;
  std::vector<host::SpriteRenderer*> tiles;
};

TEST_F(GridDrawing, AGridDrawsWhatVisitingEveryTileDrawsWhereverTheLayerStands) {
  EXPECT_EQ(grid.size(), tiles.size());
  EXPECT_EQ(host::RenderRegistry::Of(rt).renderers().size(), 0u);
  struct Place {
    host::Vec3 at;
    float turn;
    host::Vec3 camera;
    bool inView;
  };
  // Tiles across every edge of the view, a turned layer, and a layer far out under a camera
  // that follows it, where the world corners are rounded to a few hundredths.
  const Place places[] = {{{0, 0, 0}, 0, {0, 0, -10}, true},
                          {{-31.3f, 7.7f, 0}, 0, {0, 0, -10}, true},
                          {{40.1f, -20.6f, 0}, 0, {0, 0, -10}, true},
                          {{200, 0, 0}, 30, {0, 0, -10}, false},
                          {{0.37f, 0.61f, 0}, 0, {0, 0, -10}, true},
                          {{5.2f, -3.1f, 0}, 30, {0, 0, -10}, true},
                          {{123456.7f, -54321.3f, 0}, 0, {123451.1f, -54318.4f, -10}, true}};
  for (const Place& p : places) {
    layer.SetLocalPosition(p.at);
    layer.SetLocalRotation(p.turn);
    cam->transform().SetPosition(p.camera);
    const auto withGrid = Quads();
    const size_t drawn = video->recorder().drawn();
    EXPECT_EQ(drawn > 20, p.inView) << "layer at " << p.at.x << ", " << p.at.y;
    grid.SetEnabled(false);  // the tiles go back to the registry's list, each visited
    EXPECT_EQ(Quads(), withGrid) << "layer at " << p.at.x << ", " << p.at.y;
    EXPECT_EQ(video->recorder().drawn(), drawn);
    EXPECT_EQ(video->recorder().culled(), tiles.size() - drawn);
    grid.SetEnabled(true);
    EXPECT_EQ(host::RenderRegistry::Of(rt).renderers().size(), 0u);
  }
  layer.SetLocalPosition({0, 0, 0});
  layer.SetLocalRotation(0);
  cam->transform().SetPosition({0, 0, -10});
  Quads();
  // About 9 x 6 of the 1040 tiles touch the 20 x 10 view.
  EXPECT_GT(video->recorder().drawn(), 40u);
  EXPECT_LT(video->recorder().drawn(), 100u);
}

// The grid places the tiles it draws itself, so a layer moving every frame marks none of them.
TEST_F(GridDrawing, TileTransformsAreNeitherReadNorMarkedAsTheLayerMoves) {
  StaleCount seen, unseen;
  host::Transform& near = tiles[20 * 26 + 13]->transform();  // at the layer's centre
  host::Transform& far = tiles[0]->transform();              // its lower-left corner
  near.SetWatcher(&seen);
  far.SetWatcher(&unseen);
  for (int frame = 0; frame < 10; ++frame) {
    layer.SetLocalPosition({static_cast<float>(frame) * 0.1f, 0, 0});
    video->Record();
    EXPECT_GT(video->recorder().drawn(), 40u);
  }
  EXPECT_EQ(seen.count, 0);
  EXPECT_EQ(unseen.count, 0);
  // Read once, the far tile is told the next time the layer moves, and then not again.
  (void)far.localToWorld();
  layer.SetLocalPosition({5, 0, 0});
  layer.SetLocalPosition({6, 0, 0});
  EXPECT_EQ(unseen.count, 1);
  EXPECT_NEAR(far.position().x, -19.5f * 2.25f + 6, 1e-4f);
}

TEST_F(GridDrawing, ATileMovedTurnedOrTakenOutIsFoundWhereItIsNow) {
  host::SpriteRenderer& t = *tiles[0];
  Quads();
  const size_t drawn = video->recorder().drawn();
  t.transform().SetLocalPosition({0.5f, 0, 0});  // from the corner to the middle of the view
  Quads();
  EXPECT_EQ(video->recorder().drawn(), drawn + 1);
  // Turned and scaled where it stands, it is drawn as its own matrix places it.
  t.transform().SetLocalRotation(90);
  t.transform().SetLocalScale({0.3f, 0.9f, 1});
  const auto turned = Quads();
  EXPECT_EQ(turned.size(), drawn + 1);
  grid.SetEnabled(false);
  EXPECT_EQ(Quads(), turned);
  grid.SetEnabled(true);
  // Another parent: drawn from the registry's list; back under the layer: from the grid again.
  host::Transform& other = rt.CreateObject("other").transform();
  t.transform().SetParent(&other, true);
  EXPECT_EQ(Quads().size(), drawn + 1);
  EXPECT_EQ(grid.size(), tiles.size() - 1);
  EXPECT_EQ(host::RenderRegistry::Of(rt).renderers().size(), 1u);
  t.transform().SetParent(&layer, true);
  EXPECT_EQ(grid.size(), tiles.size());
  t.SetEnabled(false);
  EXPECT_EQ(Quads().size(), drawn);
  EXPECT_EQ(grid.size(), tiles.size() - 1);
  rt.Destroy(layer.gameObject());
  rt.Frame(1.0 / 60);
  EXPECT_TRUE(Quads().empty());
  EXPECT_TRUE(host::RenderRegistry::Of(rt).grids().empty());
}

// A tile just beyond the view's right edge, within the grid's reach, shows as soon as a new
// sprite, a new scale or a turn makes it reach in, and hides again when it no longer does.
TEST_F(GridDrawing, ATileNearTheEdgeShowsOnceItsSpriteOrItsShapeReachesIn) {
  host::SpriteRenderer& t = *tiles[24 * 26 + 13];
  t.transform().SetLocalPosition({4.6f, 0, 0});  // the view ends at 10 / 2.25 = 4.44 tiles
  const auto tile = t.sprite, spark = host::AssetLibrary<host::Sprite>::Get(rt, "test-spark");
  ASSERT_TRUE(spark.ptr);
  Quads();
  const size_t drawn = video->recorder().drawn();
  const std::function<void()> changes[] = {
      [&] { t.sprite = spark; },                                  // a quarter tile wide: out of sight
      [&] { t.sprite = tile; },                                   // reaches in again
      [&] { t.sprite = {}; },                                     // draws nothing
      [&] { t.sprite = tile; },
      [&] { t.sprite = spark; },
      [&] { t.transform().SetLocalScale({8 / 2.25f, 1 / 1.8125f, 1}); },  // widened where it stands
      [&] { t.transform().SetLocalScale({1 / 2.25f, 1 / 1.8125f, 1}); },
      [&] { t.transform().SetLocalScale({1 / 2.25f, 8 / 1.8125f, 1}); },  // tall, then turned
      [&] { t.transform().SetLocalRotation(90); },
  };
  const bool shown[] = {false, true, false, true, false, true, false, false, true};
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    const auto withGrid = Quads();
    EXPECT_EQ(video->recorder().drawn(), shown[i] ? drawn : drawn - 1) << "change " << i;
    grid.SetEnabled(false);
    EXPECT_EQ(Quads(), withGrid) << "change " << i;
    grid.SetEnabled(true);
    Quads();  // the grid sees the tile as it is before the next change
  }
}

TEST_F(Drawing, FlippedAndTurnedSpritesMapTheirCorners) {
  auto& r = Sprite("flip", {0, 0, 0});
  r.transform().SetLocalRotation(180);
  const host::Sprite& s = *r.sprite;
  video->Record();
  const auto v = video->lastFrame().vertices();
  ASSERT_EQ(v.size(), 4u);
  // The sprite's top-left corner lands at the bottom-right after a half turn.
  EXPECT_EQ(v[0].position.x, std::nearbyint(400 + 1.125f * 40));
  EXPECT_EQ(v[0].position.y, std::nearbyint(200 + 0.90625f * 40));
  EXPECT_EQ(v[0].tex_coord.x, s.u0);
  r.transform().SetLocalRotation(0);
  r.flipX = true;
  video->Record();
  EXPECT_EQ(video->lastFrame().vertices()[0].tex_coord.x, s.u1);
}

TEST_F(Drawing, AnUnknownSortingLayerDrawsOnDefaultAndSaysSo) {
  rt.log().SetEcho(false);
  auto& r = Sprite("lost", {0, 0, 0}, "Nowhere");
  EXPECT_EQ(r.sortingLayer(), host::SortingLayers::ForContent(rt.contentDir()).defaultLayer());
  EXPECT_NE(rt.log().lines().back().find("\"Nowhere\""), std::string::npos);
}

TEST_F(Drawing, HeadlessScreenshotIsAPngOfTheScreenSize) {
  Sprite("one", {0, 0, 0});
  rt.Frame(1.0 / 60);
  const std::string path = ::testing::TempDir() + "/bogie-shot.png";
  std::string error;
  ASSERT_TRUE(video->Screenshot(path, error)) << error;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  unsigned char head[24];
  ASSERT_EQ(std::fread(head, 1, 24, f), 24u);
  std::fclose(f);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 800);  // PNG width
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 400);
  EXPECT_FALSE(video->Screenshot("/no/such/folder/x.png", error));
  EXPECT_NE(error.find("/no/such/folder/x.png"), std::string::npos);
}

}  // namespace
