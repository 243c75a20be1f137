// Panels fitted to the screen's safe area, and the shared screen record that notices turns and
// resizes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Host/Input/PhoneScreen.h"
#include "Scripts/Menus/PanelResizeSafeArea.h"
#include "tests/support/GameRuntime.h"

namespace {

class SafeArea : public ::testing::Test {
 protected:
  ~SafeArea() override { rt.reset(); }
  /// A runtime on `screen` with one canvas and, below it, a panel fitted to the safe area (and a
  /// second panel without a rectangle to fit).
  void Boot(const host::Screen& screen) {
    host::RuntimeDef def;
    def.screen = screen;
    rt = MakeGameRuntime(def);
    rt->LoadSceneFromJson(nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                          {"type": "PanelResizeSafeArea", "canvas": "..", "safeAreaTransform": "."}]},
        {"name": "Loose", "components": [{"type": "RectTransform", "anchorMin": [0.25, 0.25], "anchorMax": [0.5, 0.5]},
                                          {"type": "PanelResizeSafeArea", "canvas": ".."}]}]}]})"),
                          "safe-area.json");
    rt->Frame(1.0 / 60);
  }
  const host::RectTransform& Rect(const char* path) { return *rt->Find(path)->GetComponent<host::RectTransform>(); }
  std::unique_ptr<host::Runtime> rt;
};

TEST_F(SafeArea, APanelTakesTheSafeAreaAsItsAnchorsAndOneWithoutARectangleIsLeftAlone) {
  host::Screen phone = host::PhoneScreen();
  phone.width = 1080;
  phone.height = 2400;
  // The rectangle is x, y, width, height in pixels, with y counted from the bottom. It leaves 120
  // pixels free at each end: 120 / 2400 = 0.05 for the lower anchor and (120 + 2160) / 2400 = 0.95
  // for the upper.
  phone.safeArea = {0, 120, 1080, 2160};
  Boot(phone);
  EXPECT_FLOAT_EQ(Rect("Canvas/Panel").anchorMin.x, 0);
  EXPECT_FLOAT_EQ(Rect("Canvas/Panel").anchorMin.y, 0.05f);
  EXPECT_FLOAT_EQ(Rect("Canvas/Panel").anchorMax.x, 1);
  EXPECT_FLOAT_EQ(Rect("Canvas/Panel").anchorMax.y, 0.95f);
  EXPECT_FLOAT_EQ(Rect("Canvas/Loose").anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(Rect("Canvas/Loose").anchorMax.y, 0.5f);
}

TEST_F(SafeArea, ADesktopWindowTurnedTallRaisesTheResolutionEventOnce) {
  host::Screen desktop;
  desktop.width = 1280;
  desktop.height = 720;
  desktop.safeArea = {0, 0, 1280, 720};
  Boot(desktop);
  int resolution = 0, orientation = 0;
  PanelResizeSafeArea::shared(*rt).onResolutionChange.Subscribe([&] { ++resolution; });
  PanelResizeSafeArea::shared(*rt).onOrientationChange.Subscribe([&] { ++orientation; });
  rt->screen().width = 720;
  rt->screen().height = 1280;
  rt->Frame(1.0 / 60);  // both panels look; the first to notice updates the record for both
  rt->Frame(1.0 / 60);
  EXPECT_EQ(resolution, 1);
  EXPECT_EQ(orientation, 0);
  EXPECT_FALSE(PanelResizeSafeArea::IsLandscape(*rt));
}

TEST_F(SafeArea, APhoneTurnedToLandscapeRaisesTheOrientationEventOnceAndTheRecordFollows) {
  Boot(host::PhoneScreen());
  int resolution = 0, orientation = 0;
  PanelResizeSafeArea::shared(*rt).onResolutionChange.Subscribe([&] { ++resolution; });
  const int key = PanelResizeSafeArea::shared(*rt).onOrientationChange.Subscribe([&] { ++orientation; });
  host::Screen& s = rt->screen();
  s.orientation = host::ScreenOrientation::LandscapeRight;
  std::swap(s.width, s.height);
  rt->Frame(1.0 / 60);
  rt->Frame(1.0 / 60);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(resolution, 0);
  EXPECT_TRUE(PanelResizeSafeArea::IsLandscape(*rt));
  EXPECT_FLOAT_EQ(Rect("Canvas/Panel").anchorMax.y, (1920.0f - 132) / 1920) << "a panel is fitted once, at start-up";
  PanelResizeSafeArea::shared(*rt).onOrientationChange.Unsubscribe(key);
  s.orientation = host::ScreenOrientation::Portrait;
  rt->Frame(1.0 / 60);
  EXPECT_EQ(orientation, 1) << "unsubscribed";
  EXPECT_FALSE(PanelResizeSafeArea::IsLandscape(*rt));
}

TEST_F(SafeArea, CanvasesWithoutACameraCreatedLaterTakeTheSharedOne) {
  Boot(host::PhoneScreen());
  rt->LoadSceneFromJson(nlohmann::json::parse(R"({"objects": [
    {"name": "Eye", "components": [{"type": "Camera"}]}]})"), "eye.json");
  host::GameObject& eye = *rt->Find("Eye");
  rt->DontDestroyOnLoad(eye);
  PanelResizeSafeArea::SetAllCanvasCamera(*rt, eye.GetComponent<host::Camera>());
  rt->LoadSceneFromJson(nlohmann::json::parse(R"({"objects": [
    {"name": "Own", "components": [{"type": "Camera"}]},
    {"name": "Bare", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "PanelResizeSafeArea", "canvas": ".."}]}]},
    {"name": "Bound", "components": [{"type": "Canvas", "camera": "/Own"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "PanelResizeSafeArea", "canvas": ".."}]}]}]})"),
                        "later.json");
  EXPECT_EQ(rt->Find("Bare")->GetComponent<host::Canvas>()->camera.get(), eye.GetComponent<host::Camera>());
  EXPECT_EQ(rt->Find("Bound")->GetComponent<host::Canvas>()->camera.get(), rt->Find("Own")->GetComponent<host::Camera>());
}

TEST(SafeAreaInTheGame, OnAPhoneTheRunClockStaysClearOfTheNotch) {
  host::RuntimeDef def;
  def.screen = host::PhoneScreen();
  auto rt = MakeGameRuntime(def);
  rt->LoadSceneNow(3);
  rt->Frame(1.0 / 60);
  const host::PixelRect clock = rt->Find("HUD/Safe Area/ClockPanel")->GetComponent<host::RectTransform>()->ScreenRect();
  EXPECT_LE(clock.y + clock.height, 1920.0f - host::kPhoneTopInset + 0.5f);
  rt.reset();
}

}  // namespace
