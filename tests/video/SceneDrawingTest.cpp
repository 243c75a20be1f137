// The test scene drawn off-screen, as headless runs and their screenshots do.

#include <SDL_image.h>

#include "Host/HostComponents.h"
#include "TestScene.h"

namespace {

// Plays the shared test scene on a 960 x 540 runtime, captures the result as a surface and hands
// it to the pixel checks in TestScene.h.
host::RuntimeDef SmallScreen() {
  host::RuntimeDef def;
  def.screen.width = 960;
  def.screen.height = 540;
  def.screen.safeArea = {0, 0, 960, 540};
  return def;
}

TEST(SceneDrawing, OffscreenFrameShowsEveryKindOfDrawing) {
  host::RegisterHostComponents();
  host::Runtime rt(SmallScreen());
  auto& video = rt.AddSubsystem(std::make_unique<host::VideoSystem>(rt));
  videotest::Play(rt);
  std::string error;
  SDL_Surface* s = video.Capture(error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->w, 960);
  EXPECT_EQ(s->h, 540);
  IMG_SavePNG(s, "video-test-offscreen.png");
  videotest::Check(rt, s);
  SDL_FreeSurface(s);
}

}  // namespace
