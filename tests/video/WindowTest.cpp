// The test scene drawn in a real window (run under xvfb-run by the video_window test).

#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "Host/Core/DataFolderLock.h"
#include "Host/HostComponents.h"
#include "Host/Video/Window.h"
#include "TestScene.h"

namespace {

// Draws into real SDL windows, partly through host::Window inside the test process and partly by
// running the built program as a child process. The fixture starts SDL video for each test and
// skips the test when DISPLAY is unset or empty. The in-process tests open a window and check its
// drawn frame, its fullscreen state or its reported size. The child-process tests check the exit
// status first and then read what the run left behind: a screenshot, a report or a log.
class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; the video_window test runs this under xvfb-run";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp, so the subsystem is quit only if it was
    // really started.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

TEST_F(Window, RealWindowShowsTheSameFrame) {
  host::RegisterHostComponents();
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
  // The logical screen is exactly twice the window in both directions (540 to 1080, 960 to 1920).
  // Drawing and event sizes are both expected in logical units, not in window pixels.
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

TEST_F(Window, TheGameDrawsTheTestSceneInItsWindow) {
  const std::string shot = ::testing::TempDir() + "/bogie-window-smoke.png";
  const std::string data = ::testing::TempDir() + "/bogie-window-smoke-data";
  // A picture left by an earlier run would let IMG_Load succeed even if this run wrote nothing.
  std::remove(shot.c_str());
  // The frame limit makes the program end by itself, which std::system waits for.
  const std::string command = std::string(BOGIE_PROGRAM) + " --scene video-test --frames 90 --window 960x540 --data-dir " +
                              data + " --screenshot " + shot + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_TRUE(s) << IMG_GetError();
  // PNG files load in varying pixel formats; converting to RGBA32 gives the pixel checks one known
  // layout.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  ASSERT_EQ(rgba->w, 960);
  // The corner panels, the night-blue background and the green tiles: a drawn frame, not a blank one.
  EXPECT_TRUE(videotest::Near(videotest::PixelAt(rgba, 1, 1), 192, 32, 192));
  EXPECT_TRUE(videotest::Near(videotest::PixelAt(rgba, 959, 539), 192, 32, 192));
  EXPECT_TRUE(videotest::Near(videotest::PixelAt(rgba, 480, 300), 26, 26, 51));
  // The region is the upper half of the picture, 960 x 270 = 259200 pixels, so a little under 2
  // percent of it must be tile green.
  EXPECT_GT(videotest::Count(rgba, 0, 0, 960, 270, [](videotest::Rgba p) { return videotest::Near(p, 60, 154, 60); }), 5000);
  SDL_FreeSurface(rgba);
}

TEST_F(Window, OnlyAWindowsSecondGameSaysOnScreenThatItDoesNotSave) {
  // The process id keeps test programs running at the same time out of each other's folder, where
  // they would meet the wrong lock.
  const std::string dir = ::testing::TempDir() + "/bogie-window-second-" + std::to_string(::getpid());
  const std::string data = dir + "/data", report = dir + "/report.json", log = dir + "/log.txt";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(data);
  // The test itself plays the first game: it holds the folder's lock while both cases run, so each
  // started program finds the folder in use.
  const host::DataFolderLock first(data);
  ASSERT_TRUE(first.held());
  struct Case {
    const char* what;
    const char* args;
    bool shown;
  };
  const Case cases[] = {
      {"a window's game", "--window 960x540", true},
      {"a headless run, as tests and screenshots make", "--headless", false},
  };
  for (const Case& c : cases) {
    const std::string command = std::string(BOGIE_PROGRAM) + " --scene menu --frames 30 " + c.args + " --data-dir " +
                                data + " --report " + report + " > " + log + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(report);
    // With exceptions turned off, a missing or broken report gives a discarded value, which the
    // next assertion turns into a named failure.
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << c.what;
    // A report without the key counts as no notice. The contains check must come first, because
    // reading an absent key of a const object is not allowed.
    EXPECT_EQ(r.contains("unsavedNotice") && r["unsavedNotice"]["open"] == true, c.shown) << c.what;
    std::ifstream said(log);
    const std::string out((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    // The log line is expected in both cases; only the on-screen notice depends on having a
    // window.
    EXPECT_NE(out.find("another game is using " + data + ": this game plays without saving its progress"), std::string::npos)
        << c.what << ": " << out;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
