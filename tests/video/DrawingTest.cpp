// Cameras, sorting, culling and batching of the frame's sprites.

#include <gtest/gtest.h>

#include <cstdio>

#include "Host/Core/Runtime.h"
#include "Host/Video/Camera.h"
#include "Host/Video/RenderRegistry.h"
#include "Host/Video/SortingLayers.h"
#include "Host/Video/SpriteAtlas.h"
#include "Host/Video/SpriteRenderer.h"
#include "Host/Video/VideoComponents.h"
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
    host::RegisterVideoComponents();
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
    r.sprite = host::AssetLibrary<host::Sprite>::Get("test-tile");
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
