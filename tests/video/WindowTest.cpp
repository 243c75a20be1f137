// The test scene drawn in a real window (run under xvfb-run by the video_window test).

#include <SDL_image.h>

#include <cstdlib>

#include "Host/Video/VideoComponents.h"
#include "Host/Video/Window.h"
#include "TestScene.h"

namespace {

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; the video_window test runs this under xvfb-run";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

TEST_F(Window, RealWindowShowsTheSameFrame) {
  host::RegisterVideoComponents();
  std::string error;
  host::WindowDef def;
  def.width = 960;
  def.height = 540;
  auto window = host::Window::Open(def, error);
  ASSERT_TRUE(window) << error;
  host::RuntimeDef rdef;
  window->DrawingSize(rdef.screen.width, rdef.screen.height);
  ASSERT_GT(rdef.screen.width, 0);
  {
    host::Runtime rt(rdef);
    auto& video = rt.AddSubsystem(std::make_unique<host::VideoSystem>(rt, window->renderer()));
    videotest::Play(rt);
    SDL_Surface* s = video.Capture(error);
    ASSERT_TRUE(s) << error;
    IMG_SavePNG(s, "video-test-window.png");
    videotest::Check(rt, s);
    SDL_FreeSurface(s);
  }
}

TEST_F(Window, FullscreenToggleGoesAndComesBack) {
  std::string error;
  auto window = host::Window::Open({}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_FALSE(window->fullscreen());
  window->ToggleFullscreen();
  EXPECT_TRUE(window->fullscreen());
  window->ToggleFullscreen();
  EXPECT_FALSE(window->fullscreen());
}

TEST_F(Window, PhoneScreenIsFittedIntoTheWindow) {
  std::string error;
  host::WindowDef def;
  def.width = 540;
  def.height = 960;
  def.logicalWidth = 1080;
  def.logicalHeight = 1920;
  auto window = host::Window::Open(def, error);
  ASSERT_TRUE(window) << error;
  int w = 0, h = 0;
  window->DrawingSize(w, h);
  EXPECT_EQ(w, 1080);
  EXPECT_EQ(h, 1920);
  window->EventArea(w, h);
  EXPECT_EQ(w, 1080);
  EXPECT_EQ(h, 1920);
}

}  // namespace
