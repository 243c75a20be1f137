// Canvases, anchored rectangles, images and text.

#include <gtest/gtest.h>

#include "Host/Core/Runtime.h"
#include "Host/HostComponents.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Font.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Interface/Text.h"
#include "Host/Video/VideoSystem.h"

namespace {

// Checks how layout values on rectangles, canvases, images and text become screen pixels. The
// first test hands RectTransform::Place a parent rectangle directly. The canvas tests go through a
// 960 x 540 Runtime built by the fixture: they set component fields, then read either a computed
// rectangle or the vertices that the last Record left in the VideoSystem, so they record again
// after a change. Layout rectangles count y from the bottom of the screen and vertices count it
// from the top, which is why some expected values are subtracted from 540. The last test needs no
// runtime and loads fonts by name and by path.
TEST(Interface, AnchorsOffsetsAndPivotPlaceARectangle) {
  host::RectTransform r;
  const host::PixelRect parent{100, 50, 1000, 500};
  struct Case {
    host::Vec2 aMin, aMax, pos, size, pivot;
    float scale;
    host::PixelRect want;
  };
  // With equal anchors the pivot lands on the anchor point plus the position. In the second case
  // anchor (0, 1) is (100, 550), the position moves it to (110, 540), and a pivot on the top edge
  // puts the bottom at 540 - 40 = 500. With spread anchors sizeDelta is added to the span between
  // them: 1000 - 20 = 980 leaves 10 on either side.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {0.5f, 0.5f}, 1, {550, 280, 100, 40}},  // centred
      {{0, 1}, {0, 1}, {10, -10}, {100, 40}, {0, 1}, 1, {110, 500, 100, 40}},               // top-left corner
      {{1, 0}, {1, 0}, {0, 0}, {100, 40}, {1, 0}, 2, {900, 50, 200, 80}},                   // bottom-right, scaled
      {{0, 0}, {1, 1}, {0, 0}, {-20, -20}, {0.5f, 0.5f}, 1, {110, 60, 980, 480}},           // stretched with a margin
      {{0, 0.05f}, {1, 0.95f}, {0, 0}, {0, 0}, {0.5f, 0.5f}, 1, {100, 75, 1000, 450}},      // a safe-area fit
  };
  for (const Case& c : cases) {
    r.anchorMin = c.aMin;
    r.anchorMax = c.aMax;
    r.anchoredPosition = c.pos;
    r.sizeDelta = c.size;
    r.pivot = c.pivot;
    const host::PixelRect got = r.Place(parent, c.scale);
    EXPECT_NEAR(got.x, c.want.x, 1e-3);
    EXPECT_NEAR(got.y, c.want.y, 1e-3);
    EXPECT_NEAR(got.width, c.want.width, 1e-3);
    EXPECT_NEAR(got.height, c.want.height, 1e-3);
  }
}

class Canvases : public ::testing::Test {
 protected:
  Canvases() {
    host::RegisterHostComponents();
    host::RuntimeDef def;
    def.screen.width = 960;
    def.screen.height = 540;
    rt = std::make_unique<host::Runtime>(def);
    video = &rt->AddSubsystem(std::make_unique<host::VideoSystem>(*rt));
    canvas = &rt->CreateObject("Canvas").AddComponent<host::Canvas>();
  }
  std::unique_ptr<host::Runtime> rt;
  host::VideoSystem* video;
  host::Canvas* canvas;
};

TEST_F(Canvases, ScaleFollowsTheReferenceResolutionAndTheCameraRect) {
  EXPECT_EQ(canvas->scaleFactor(), 1.0f);
  canvas->referenceResolution = {1920, 1080};
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  canvas->referenceResolution = {960, 1080};  // width says 1, height says 0.5
  // The two scales are blended as a geometric mean: sqrt(1 * 0.5) is about 0.707, where a plain
  // average would give 0.75.
  canvas->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(0.5f), 1e-5);
  auto& cam = rt->CreateObject("UI").AddComponent<host::Camera>();
  cam.viewportPosition = {0.5f, 0};
  cam.viewportSize = {0.5f, 1};
  canvas->camera = &cam;
  EXPECT_EQ(canvas->pixelRect(), (host::PixelRect{480, 0, 480, 540}));
  // A child's screen rectangle follows the canvas's place.
  host::GameObject& child = rt->CreateObject("Child", &canvas->transform());
  auto& rect = child.AddComponent<host::RectTransform>();
  // Puts the child's bottom-left corner on the canvas's own, so the expected x is 480 whatever the
  // scale is.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = {10, 10};
  EXPECT_EQ(rect.ScreenRect().x, 480);
}

TEST_F(Canvases, AWorldSpaceCanvasStandsWhereItsTransformIsInItsCamerasView) {
  auto& cam = rt->CreateObject("UI").AddComponent<host::Camera>();
  cam.transform().SetPosition({10, 0, -10});
  cam.orthographicSize = 5;  // 54 pixels a unit on 960 x 540
  cam.clear = false;
  cam.viewportPosition = {0.5f, 0};
  cam.viewportSize = {0.5f, 1};
  host::GameObject& pad = rt->CreateObject("Pad");
  pad.transform().SetPosition({12, 1, 0});
  pad.transform().SetLocalScale({2, 2, 1});
  auto& own = pad.AddComponent<host::RectTransform>();
  own.sizeDelta = {1, 1.5f};
  auto& c = pad.AddComponent<host::Canvas>();
  c.worldSpace = true;
  pad.AddComponent<host::Image>();
  EXPECT_EQ(c.pixelRect(), (host::PixelRect{}));  // no camera: nowhere
  video->Record();
  EXPECT_EQ(video->lastFrame().vertexCount(), 0u);
  c.camera = &cam;
  // The view is 480 pixels wide from x 480: its centre (world x 10) at 720, y 0 at 270.
  EXPECT_EQ(c.pixelRect(), (host::PixelRect{720 + 108 - 54, 270 + 54 - 81, 108, 162}));
  // 54 pixels a unit times the transform's scale of 2, which is how a sizeDelta of 1 x 1.5 came to
  // 108 x 162 pixels.
  EXPECT_FLOAT_EQ(c.scaleFactor(), 108);
  // It follows its transform, offset by its own anchored position in layout units.
  pad.transform().SetPosition({11, 0, 0});
  // Half a layout unit is 0.5 * 108 = 54 pixels. The world step from 10 to 11 is 54 pixels as
  // well, so the expected x holds the same number twice for different reasons, then loses half the
  // width.
  own.anchoredPosition = {0.5f, 0};
  EXPECT_EQ(c.pixelRect(), (host::PixelRect{720 + 54 + 54 - 54, 270 - 81, 108, 162}));
  // A child is laid out in the canvas's rectangle in layout units of the world scale.
  host::GameObject& mark = rt->CreateObject("Mark", &pad.transform());
  auto& rect = mark.AddComponent<host::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = {0.25f, 0.25f};
  mark.AddComponent<host::Image>();
  EXPECT_EQ(rect.ScreenRect(), (host::PixelRect{774, 189, 27, 27}));
  video->Record();
  const auto v = video->lastFrame().vertices();
  // Two images of four vertices: the canvas's own image comes first, its child's second. Within a
  // quad the first vertex is the top-left corner and the third the bottom-right.
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0].position.x, 774);  // top-left of the pad, from the top of the screen
  EXPECT_EQ(v[0].position.y, 540 - 189 - 162);
  EXPECT_EQ(v[4].position.x, 774);  // the mark at the pad's bottom-left
  EXPECT_EQ(v[6].position.y, 540 - 189);
}

TEST_F(Canvases, TextIsRasterisedAtItsShownSizeAndAnchoredInItsRectangle) {
  host::GameObject& o = rt->CreateObject("Label", &canvas->transform());
  auto& rect = o.AddComponent<host::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.sizeDelta = {400, 100};
  auto& text = o.AddComponent<host::Text>();
  text.text = "88.8";
  text.fontSize = 40;
  text.alignment = host::TextAnchor::UpperRight;
  // Only the reference width varies. The scale goes from 960 / 960 = 1 to 960 / 480 = 2 because
  // the default match follows the width; the height alone would keep it at 1.
  auto heightAt = [&](float referenceWidth) {
    canvas->referenceResolution = {referenceWidth, 540};
    video->Record();
    const auto v = video->lastFrame().vertices();
    EXPECT_EQ(v.size(), 4u);
    // Upper right: the quad's right edge is the rectangle's, on a whole pixel.
    EXPECT_EQ(v[1].position.x, 960.0f);
    EXPECT_EQ(v[0].position.y, 0.0f);
    EXPECT_EQ(v[0].position.x, std::floor(v[0].position.x));
    return v[2].position.y - v[0].position.y;
  };
  // The calls run from left to right, so the frame left for the texture check is the one at scale
  // 2.
  const float small = heightAt(960), big = heightAt(480);
  EXPECT_NEAR(big / small, 2.0f, 0.1f);  // twice the scale: rasterised twice as tall, not stretched
  EXPECT_NE(video->lastFrame().commands().back().texture, host::kAtlasTexture);
}

TEST_F(Canvases, TextShrinksToFitItsRectangleAndKeepsItsSizeWhenItFits) {
  host::GameObject& o = rt->CreateObject("Label", &canvas->transform());
  auto& rect = o.AddComponent<host::RectTransform>();
  auto& text = o.AddComponent<host::Text>();
  text.fontSize = 40;
  text.alignment = host::TextAnchor::MiddleCenter;
  auto drawn = [&] {
    video->Record();
    const auto v = video->lastFrame().vertices();
    EXPECT_EQ(v.size(), 4u);
    // ASSERT_EQ cannot be used in a lambda that returns a value, so a wrong count yields an empty
    // rectangle instead of an index past the end.
    return v.size() == 4 ? SDL_FRect{v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                                     v[2].position.y - v[0].position.y}
                         : SDL_FRect{};
  };
  rect.sizeDelta = {2000, 200};
  text.text = "TWO BOGIES, ONE TRAIN";
  text.wrap = false;
  // The unwrapped line is measured at full size first. The boxes below are fractions of it, so the
  // cases do not depend on the font's exact metrics.
  const SDL_FRect natural = drawn();
  struct Case {
    const char* what;
    host::Vec2 box;
    bool wrap;
    bool shrinks;
  };
  const Case cases[] = {
      {"roomy", {2000, 200}, false, false},
      {"a third of its width", {natural.w / 3, 200}, false, true},
      {"too low for its line", {2000, natural.h / 2}, false, true},
      {"wrapped into more lines than the height holds", {natural.w / 3, natural.h * 1.5f}, true, true},
  };
  for (const Case& c : cases) {
    rect.sizeDelta = c.box;
    text.wrap = c.wrap;
    const SDL_FRect got = drawn();
    EXPECT_LE(got.w, c.box.x) << c.what;
    EXPECT_LE(got.h, c.box.y) << c.what;
    if (c.shrinks) EXPECT_LT(got.h, natural.h) << c.what;
    else EXPECT_EQ(got.h, natural.h) << c.what;
    // The block stays centred in its rectangle (480, 270 on this screen).
    EXPECT_NEAR(got.x + got.w / 2, 480, 1) << c.what;
    // A block with whole-pixel edges and an odd size has its centre on a half pixel, hence the
    // tolerance of one.
    EXPECT_NEAR(got.y + got.h / 2, 270, 1) << c.what;
  }
}

TEST_F(Canvases, InactiveAndDisabledGraphicsAreNotDrawn) {
  host::GameObject& a = rt->CreateObject("A", &canvas->transform());
  a.AddComponent<host::Image>();
  host::GameObject& b = rt->CreateObject("B", &canvas->transform());
  b.AddComponent<host::Image>();
  host::GameObject& c = rt->CreateObject("C", &b.transform());
  c.AddComponent<host::Image>();
  video->Record();
  EXPECT_EQ(video->lastFrame().vertexCount(), 12u);
  // C is left untouched and has to vanish because its parent is inactive. A stays active and loses
  // only its image, so both ways of hiding a graphic are covered.
  b.SetActive(false);
  a.GetComponent<host::Image>()->SetEnabled(false);
  video->Record();
  EXPECT_EQ(video->lastFrame().vertexCount(), 0u);
}

// Needs DejaVuSans installed in the system's font directory.
TEST(Fonts, MissingOrBrokenFontsSaySo) {
  std::string error;
  EXPECT_TRUE(host::Font::Find("DejaVuSans", error));
  EXPECT_FALSE(host::Font::Find("NoSuchFont", error));
  EXPECT_NE(error.find("/usr/share/fonts/truetype/dejavu/NoSuchFont.ttf"), std::string::npos) << error;
  const std::string bad = ::testing::TempDir() + "/broken.ttf";
  std::FILE* f = std::fopen(bad.c_str(), "wb");
  std::fputs("not a font", f);
  std::fclose(f);
  host::Font broken("broken", bad);
  // A file that exists but holds no font does not fail the construction; it shows up as null when
  // a size is asked for.
  EXPECT_EQ(broken.At(16), nullptr);
}

}  // namespace
