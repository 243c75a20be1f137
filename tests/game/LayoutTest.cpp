// Every scene laid out on the screens players hold: desktop windows of 16:9, 4:3 and 21:9, and
// two phones with their notches and home bars.

#include <gtest/gtest.h>

#include <string>

#include "Host/Input/PhoneScreen.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/VideoSystem.h"
#include "tests/support/GameRuntime.h"

namespace {

struct ScreenCase {
  const char* name;
  host::Screen screen;
};

host::Screen Desktop(int w, int h) {
  host::Screen s;
  s.width = w;
  s.height = h;
  s.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return s;
}

const ScreenCase kScreens[] = {
    {"16:9", Desktop(1280, 720)},
    {"4:3", Desktop(1024, 768)},
    {"21:9", Desktop(2560, 1080)},
    {"phone 1080x1920", host::PhoneScreen(host::kPhones[0])},
    {"phone 1080x2400", host::PhoneScreen(host::kPhones[1])},
};

class Layout : public ::testing::Test {
 protected:
  ~Layout() override {
    rt.reset();
    ResetGameProcessState();
  }
  void Boot(const host::Screen& screen) {
    rt.reset();
    host::RuntimeDef def;
    def.screen = screen;
    def.dataDir = ::testing::TempDir() + "/bogie-layout";
    rt = MakeGameRuntime(def);
    video = &rt->AddSubsystem(std::make_unique<host::VideoSystem>(*rt));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }
  /// The output rectangles (from the top-left) of the text drawn in the last frame.
  std::vector<SDL_FRect> TextDrawn() const {
    std::vector<SDL_FRect> out;
    const auto v = video->lastFrame().vertices();
    for (const host::DrawCommand& c : video->lastFrame().commands()) {
      if (c.fill || c.texture <= host::kAtlasTexture) continue;
      for (int q = c.firstVertex; q + 3 < c.firstVertex + c.vertexCount; q += 4)
        out.push_back({v[q].position.x, v[q].position.y, v[q + 2].position.x - v[q].position.x,
                       v[q + 2].position.y - v[q].position.y});
    }
    return out;
  }
  std::unique_ptr<host::Runtime> rt;
  host::VideoSystem* video = nullptr;
};

TEST_F(Layout, EveryScenesTextLiesWithinTheScreen) {
  for (const ScreenCase& s : kScreens) {
    // The splash, the title, the menu, a run and the credits.
    for (int scene = 0; scene <= 4; ++scene) {
      Boot(s.screen);
      rt->LoadSceneNow(scene);
      Frames(30);
      const std::vector<SDL_FRect> text = TextDrawn();
      EXPECT_FALSE(text.empty() && scene <= 3) << s.name << ", scene " << scene << " shows no text";
      for (const SDL_FRect& r : text) {
        EXPECT_GE(r.x, 0) << s.name << ", scene " << scene;
        EXPECT_LE(r.x + r.w, static_cast<float>(s.screen.width)) << s.name << ", scene " << scene;
        EXPECT_GE(r.y, 0) << s.name << ", scene " << scene;
        EXPECT_LE(r.y + r.h, static_cast<float>(s.screen.height)) << s.name << ", scene " << scene;
      }
    }
  }
}

}  // namespace
