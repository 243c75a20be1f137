// The four worlds and the transitions between them, drawn off-screen from the real content along a
// test line of flat and rising rails. The pictures are written next to the test program
// (background-*.png), wherever it is started from, for a person to look at; the checks make sure
// each world reads at a glance.

#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Video/Camera.h"
#include "Host/Video/VideoSystem.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Logic.h"
#include "Scripts/World/Background/BackgroundGenerator.h"
#include "gtest/gtest.h"

namespace {

struct Mean {
  double r = 0, g = 0, b = 0;
  double Luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
  double Distance(const Mean& o) const { return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b)); }
};

class BackgroundLook : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameComponents();
    host::RegisterHostComponents();
    host::RuntimeDef def;
    def.screen.width = 960;
    def.screen.height = 720;
    def.screen.safeArea = {0, 0, 960, 720};
    rt = std::make_unique<host::Runtime>(def);
    rt->log().SetEcho(false);
    video = &rt->AddSubsystem(std::make_unique<host::VideoSystem>(*rt));
    const auto& names = rt->sceneNames();
    int preview = -1;
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == "background-preview") preview = static_cast<int>(i);
    ASSERT_GE(preview, 0) << "background-preview is not in Content/Scenes/scenes.json";
    rt->LoadSceneNow(preview);
    rt->Frame(1.0 / 60);
    previewCamera = host::Camera::main(*rt)->transform().position();
    host::GameObject& level = rt->CreateObject("Level");
    level.transform().SetLocalScale({2.25f, 1.8125f, 1});
    gen = &level.AddComponent<BackgroundGenerator>();
    logic = Logic::Find(*rt);
  }

  /// The test line: flat single rail, two rails, a climb by half rows, a wider band, and a drop.
  void TestLine(float& base) {
    auto preset = [&](std::vector<host::Vec2> limits) {
      gen->Generate(limits, base);
      gen->CheckYPosition();
    };
    preset({{0, 0}, {0, 0}, {0, 0}});
    preset({{1, 0}, {1, 0}, {1, 0}});
    preset({{1.5f, 0.5f}, {2, 1}, {2.5f, 1.5f}, {3, 2}});
    base = 2;
    preset({{1, 0}, {2, 0}, {2, 0}, {2, 0}});
    preset({{1.5f, -0.5f}, {1, -1}, {0.5f, -1.5f}, {0, -2}});
    base = 0;
    preset({{0, 0}, {0, 0}, {0, 0}});
  }
  /// Flat single-rail columns, as a world change lays them.
  void Flat(int presets, float base) {
    for (int p = 0; p < presets; ++p) gen->Generate({{0, 0}, {0, 0}}, base);
  }
  /// Puts the camera on a column and row and starts the grid over there, as a run starts.
  void StartAt(float column, float row) {
    host::Camera::main(*rt)->orthographicSize = 13;
    host::Camera::main(*rt)->transform().SetPosition({column * 2.25f, row * 1.8125f, -10});
    gen->Init();
    gen->CheckYPosition();
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) rt->Frame(1.0 / 60);
  }
  void ShowWater(bool on) {
    if (on && !water) {
      water = rt->Instantiate(rt->LoadTemplate("Background/Water"), &host::Camera::main(*rt)->transform());
      water->transform().SetLocalPosition({0, 0, 20});
    }
    if (water) water->SetActive(on);
  }
  /// Writes the frame and returns its mean colour.
  Mean Shoot(const std::string& name) {
    std::string error;
    const std::filesystem::path file =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / ("background-" + name + ".png");
    EXPECT_TRUE(video->Screenshot(file.string(), error)) << error;
    SDL_Surface* s = video->Capture(error);
    EXPECT_TRUE(s) << error;
    Mean m;
    if (!s) return m;
    long n = 0;
    for (int y = 0; y < s->h; y += 4)
      for (int x = 0; x < s->w; x += 4) {
        Uint32 p;
        std::memcpy(&p, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
        m.r += r, m.g += g, m.b += b, ++n;
      }
    SDL_FreeSurface(s);
    m.r /= static_cast<double>(n), m.g /= static_cast<double>(n), m.b /= static_cast<double>(n);
    return m;
  }

  std::unique_ptr<host::Runtime> rt;
  host::VideoSystem* video = nullptr;
  BackgroundGenerator* gen = nullptr;
  Logic* logic = nullptr;
  host::GameObject* water = nullptr;
  host::Vec3 previewCamera;
};

TEST_F(BackgroundLook, EachWorldReadsAtAGlance) {
  Mean worlds[4];
  const char* const names[4] = {"forest", "city", "cliff", "night"};
  for (int w = 0; w < 4; ++w) {
    logic->clock().SetWorld(w);
    ShowWater(w == 2);
    StartAt(10, 1);
    float base = 0;
    TestLine(base);
    Settle();
    worlds[w] = Shoot(names[w]);
  }
  EXPECT_GT(worlds[0].g, worlds[0].r + 15) << "the forest is green";
  EXPECT_GT(worlds[0].g, worlds[0].b + 15);
  EXPECT_LT(worlds[3].Luma(), 70) << "the night city is dark";
  EXPECT_GT(worlds[1].Luma(), 110) << "the town is bright";
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_GT(worlds[a].Distance(worlds[b]), 25) << names[a] << " and " << names[b];
}

TEST_F(BackgroundLook, TransitionsBlendOneWorldIntoTheNext) {
  struct Change {
    int from, to;
    const char* name;
  };
  for (const Change c : {Change{0, 1, "forest-city"}, Change{1, 2, "city-cliff"}, Change{2, 3, "cliff-night"},
                         Change{3, 0, "night-forest"}}) {
    logic->clock().SetWorld(c.from);
    ShowWater(c.from == 2 || c.to == 2);
    // The transition's nine columns are columns 5 to 13, around the camera.
    StartAt(10, 0);
    Flat(3, 0);
    gen->SetTransitionTo(c.to, 0);
    Flat(4, 0);
    gen->SetTransitionTo(-1, 0);
    logic->clock().SetWorld(c.to);
    Flat(4, 0);
    Settle();
    const Mean m = Shoot(c.name);
    EXPECT_GT(m.Luma(), 5) << c.name;
  }
}

TEST_F(BackgroundLook, ThePreviewShowsTheSixPatterns) {
  host::GameObject* preview = rt->Find("Preview");
  ASSERT_TRUE(preview);
  EXPECT_GT(preview->transform().childCount(), 6 * 9 * 8);
  EXPECT_LT(previewCamera.y, -100) << "the scene's camera starts on the preview";
  for (int i = 0; i < 2; ++i) rt->Frame(1.0 / 60);
  const Mean m = Shoot("preview");
  EXPECT_GT(m.Luma(), 20);
}

}  // namespace
