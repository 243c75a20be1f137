// Every scene laid out on the screens players hold: desktop windows of 16:9, 4:3 and 21:9, and
// two phones with their notches and home bars.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "Host/Input/Focusable.h"
#include "Host/Replay/ReplayWatch.h"
#include "Host/Input/Navigation.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Graphic.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Physics/PhysicsWorld.h"
#include "Host/Video/Camera.h"
#include "Host/Video/DrawList.h"
#include "Host/Video/VideoSystem.h"
#include "Scripts/Camera/Record.h"
#include "Scripts/Achievements.h"
#include "Scripts/Logic.h"
#include "Scripts/RunReplays.h"
#include "Scripts/Menus/ClickToSocial.h"
#include "Scripts/Menus/MenuBackground.h"
#include "tests/support/GameRuntime.h"

namespace {

struct ScreenCase {
  const char* name;
  host::Screen screen;
};

const ScreenCase kScreens[] = {
    {"16:9", host::Screen::Desktop(1280, 720)},
    {"4:3", host::Screen::Desktop(1024, 768)},
    {"21:9", host::Screen::Desktop(2560, 1080)},
    {"phone 1080x1920", host::PhoneScreen(host::kPhones[0])},
    {"phone 1080x2400", host::PhoneScreen(host::kPhones[1])},
};

class Layout : public ::testing::Test {
 protected:
  ~Layout() override { rt.reset(); }
  /// A game on `screen`, its data in `dataDir` (a folder of the layout tests' own when empty).
  void Boot(const host::Screen& screen, const std::string& dataDir = {}) {
    rt.reset();
    host::RuntimeDef def;
    def.screen = screen;
    def.dataDir = dataDir.empty() ? ::testing::TempDir() + "/bogie-layout" : dataDir;
    rt = MakeGameRuntime(def);
    video = &rt->AddSubsystem(std::make_unique<host::VideoSystem>(*rt));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0 / 60);
  }
  /// A key pressed for one frame.
  void Key(host::Key k) {
    for (const auto type : {host::InputEvent::Type::KeyDown, host::InputEvent::Type::KeyUp}) {
      host::InputEvent e;
      e.type = type;
      e.key = k;
      rt->QueueEvent(e);
      Frames(1);
    }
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
  /// The screen rectangle of the object at `path`.
  host::PixelRect RectOf(const std::string& path) const {
    const host::GameObject* o = rt->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<host::RectTransform>()->ScreenRect() : host::PixelRect{};
  }
  /// What the run's heads-up display shows: every drawn element of the canvas of the run clock;
  /// with `panelsOnly` only its images, the panels its words stand on, not the wider boxes of
  /// the words themselves (the clock's spans the screen).
  std::vector<host::PixelRect> HudShown() const { return HudShown(*rt, false); }
  static std::vector<host::PixelRect> HudShown(const host::Runtime& in, bool panelsOnly) {
    std::vector<host::PixelRect> out;
    const Record* clock = in.FindObjectOfType<Record>();
    EXPECT_NE(clock, nullptr);
    const host::Canvas* hud = clock ? clock->gameObject().GetComponentInParent<host::Canvas>() : nullptr;
    for (const auto& o : in.objects()) {
      const host::Graphic* g = panelsOnly ? o->GetComponent<host::Image>() : o->GetComponent<host::Graphic>();
      if (o->activeInHierarchy() && g && (!panelsOnly || g->enabled()) && o->GetComponentInParent<host::Canvas>() == hud)
        out.push_back(o->GetComponent<host::RectTransform>()->ScreenRect());
    }
    return out;
  }
  /// The pads, the hint and its arrows: the interface camera's canvases that stand in its world
  /// (only those that draw something, when `drawnOnly`).
  std::vector<host::PixelRect> PadsShown(bool drawnOnly = false) const { return PadsShown(*rt, drawnOnly); }
  static std::vector<host::PixelRect> PadsShown(const host::Runtime& in, bool drawnOnly) {
    std::vector<host::PixelRect> out;
    const auto draws = [](const host::GameObject& o) {
      for (const host::Graphic* g : o.GetComponentsInChildren<host::Graphic>())
        if (g->enabled()) return true;
      return false;
    };
    for (const auto& o : in.objects())
      if (const host::Canvas* c = o->GetComponent<host::Canvas>();
          c && c->worldSpace && o->activeInHierarchy() && (!drawnOnly || draws(*o)))
        out.push_back(c->pixelRect());
    return out;
  }
  std::unique_ptr<host::Runtime> rt;
  host::VideoSystem* video = nullptr;
};

bool Inside(const host::PixelRect& r, const host::PixelRect& area) {
  return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.x + r.width <= area.x + area.width + 0.5f &&
         r.y + r.height <= area.y + area.height + 0.5f;
}

bool Overlap(const host::PixelRect& a, const host::PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const host::PixelRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

TEST_F(Layout, AchievementBannersLieInTheSafeAreaClearOfTheClockThePromptAndThePads) {
  for (const ScreenCase& s : kScreens) {
    Boot(s.screen);
    rt->LoadSceneNow(3);
    Frames(2);
    // The longest title and dialogue of the game, so both banners show.
    Achievements::instance(*rt)->QueueMessage("High-Speed Drifter Unlocked!",
                                              "- I wonder if there's any way..\n- To run faster than the light!");
    Frames(30);
    const char* banners[] = {"Banners/Safe Area/Title/Panel", "Banners/Safe Area/Dialogue/Panel"};
    auto check = [&](const char* when) {
      for (const char* b : banners) {
        ASSERT_TRUE(rt->Find(b)->activeInHierarchy()) << s.name << ": " << b << " is not showing " << when;
        const host::PixelRect r = RectOf(b);
        EXPECT_TRUE(Inside(r, s.screen.safeArea)) << s.name << ": " << b << " " << Describe(r) << " " << when;
        for (const host::PixelRect& h : HudShown())
          EXPECT_FALSE(Overlap(r, h)) << s.name << ": " << b << " " << Describe(r) << " covers the HUD's "
                                      << Describe(h) << " " << when;
        for (const host::PixelRect& p : PadsShown()) {
          EXPECT_FALSE(Overlap(r, p)) << s.name << ": " << b << " " << Describe(r) << " covers a pad or the hint "
                                      << Describe(p) << " " << when;
        }
      }
    };
    check("during the run");
    Logic::Find(*rt)->Lose();
    Frames(2);
    check("beside the retry prompt");
  }
}

// A replay's controls (or a demo's mark), on the screen the run was recorded on and fitted into
// each other window: in the recorded safe area, clear of one another and of what the run shows
// (its clock, banners and pads), and large enough to press on the window: a finger's width on a
// phone, a line of text on a desktop.
TEST_F(Layout, AReplaysControlsLieInTheSafeAreaClearOfTheRunAndLargeEnoughOnAnyWindow) {
  const ScreenCase* recordedOn[] = {&kScreens[0], &kScreens[1], &kScreens[4]};
  const char* controls[] = {"Mark", "SLOWER", "PAUSE", "FASTER", "LEAVE"};
  // A folder of its own: the other layout tests, running beside it, hold theirs.
  const std::filesystem::path dir = ::testing::TempDir() + "/bogie-layout-watch-" + std::to_string(::getpid());
  for (const ScreenCase* recorded : recordedOn) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Boot(recorded->screen, dir.string());
    rt->LoadSceneNow(3);
    Frames(60);
    Logic::Find(*rt)->Lose();
    Frames(2);
    rt.reset();
    const std::string file = (dir / kLastRunReplay).string();
    ASSERT_TRUE(std::filesystem::exists(file)) << recorded->name;
    for (const auto& [window, demo] : {std::pair{recordedOn[0], false}, std::pair{recordedOn[1], false},
                                       std::pair{recordedOn[2], false}, std::pair{recordedOn[0], true},
                                       std::pair{recordedOn[2], true}}) {
      const std::string what = std::string(recorded->name) + " run on a " + window->name + " window" + (demo ? " as a demo" : "");
      Boot(window->screen);
      std::string error;
      ASSERT_TRUE(host::WatchReplay(*rt, file, {}, error, {.demo = demo})) << error;
      Frames(3);
      // The words the run shows at its end, so both banners stand where they do.
      Achievements::instance(rt->shown())
          ->QueueMessage("High-Speed Drifter Unlocked!",
                         "- I wonder if there's any way..\n- To run faster than the light!");
      Frames(30);
      host::Runtime& shown = rt->shown();
      ASSERT_NE(&shown, rt.get()) << what;
      std::vector<host::PixelRect> run = HudShown(shown, true), pads = PadsShown(shown, true);
      for (const char* b : {"Banners/Safe Area/Title/Panel", "Banners/Safe Area/Dialogue/Panel"})
        run.push_back(shown.Find(b)->GetComponent<host::RectTransform>()->ScreenRect());
      run.insert(run.end(), pads.begin(), pads.end());
      const host::Screen& in = shown.screen();
      const float fit = std::min(static_cast<float>(window->screen.width) / static_cast<float>(in.width),
                                 static_cast<float>(window->screen.height) / static_cast<float>(in.height));
      const float pressable = (window->screen.isMobile ? 0.08f : 0.04f) *
                              static_cast<float>(std::min(window->screen.width, window->screen.height));
      std::vector<host::PixelRect> placed;
      for (const char* c : controls) {
        if (demo && std::string(c) != "Mark") continue;  // a demo has only its mark
        const host::GameObject* o = shown.Find(std::string("Replay controls/Safe area/") + c);
        ASSERT_TRUE(o) << what << ": " << c;
        const host::PixelRect r = o->GetComponent<host::RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(r, in.safeArea)) << what << ": " << c << " " << Describe(r);
        for (const host::PixelRect& p : placed) EXPECT_FALSE(Overlap(r, p)) << what << ": " << c << " " << Describe(r);
        for (const host::PixelRect& p : run)
          EXPECT_FALSE(Overlap(r, p)) << what << ": " << c << " " << Describe(r) << " covers the run's " << Describe(p);
        EXPECT_GE(r.height * fit, pressable) << what << ": " << c << " is " << r.height * fit << " pixels high on the window";
        placed.push_back(r);
      }
    }
  }
  std::filesystem::remove_all(dir);
}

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

/// Pixels of the top and the bottom row of the last frame drawn in `colour`.
int EdgePixelsOf(host::VideoSystem& video, host::Color colour) {
  std::string error;
  SDL_Surface* s = video.Capture(error);
  EXPECT_NE(s, nullptr) << error;
  if (!s) return -1;
  const auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
  int count = 0;
  for (const int y : {0, s->h - 1}) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const Uint8* p = row + 4 * x;
      count += p[0] == byte(colour.r) && p[1] == byte(colour.g) && p[2] == byte(colour.b);
    }
  }
  SDL_FreeSurface(s);
  return count;
}

TEST_F(Layout, TheMenusSceneryReachesTheScreensEdgesAtTheFirstWorldAndTheLast) {
  for (const ScreenCase& s : kScreens) {
    Boot(s.screen);
    rt->LoadSceneNow(1);
    Frames(1);
    for (int w = 0; w < 4; ++w) Logic::Find(*rt)->progress().Unlock(0, w);
    rt->LoadSceneNow(2);
    const host::Color sky = host::Camera::main(*rt)->backgroundColor;
    auto* worlds = rt->FindObjectOfType<MenuBackground>();
    ASSERT_NE(worlds, nullptr);
    for (int world : {0, 3}) {
      while (worlds->world < world) {
        worlds->Change(true);
        Frames(30);
      }
      // Through a whole swing of the menu's beat, which bobs the scenery.
      for (int frame = 0; frame < 120; frame += 20) {
        Frames(20);
        EXPECT_EQ(EdgePixelsOf(*video, sky), 0) << s.name << ": the sky shows past world " << world;
      }
    }
  }
}

/// Relative luminance of an sRGB pixel, as contrast ratios take it.
float Luminance(const Uint8* p) {
  const auto lin = [](Uint8 v) {
    const float c = static_cast<float>(v) / 255;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(p[0]) + 0.7152f * lin(p[1]) + 0.0722f * lin(p[2]);
}

TEST_F(Layout, TheMenusWordsReadOnTheGroundOfEveryWorld) {
  // The desktops: a phone shows no key's caption.
  for (const ScreenCase& s : {kScreens[0], kScreens[1], kScreens[2]}) {
    Boot(s.screen);
    rt->LoadSceneNow(1);
    Frames(1);
    for (int w = 0; w < 4; ++w) Logic::Find(*rt)->progress().Unlock(0, w);
    rt->LoadSceneNow(2);
    Frames(2);
    auto* worlds = rt->FindObjectOfType<MenuBackground>();
    ASSERT_NE(worlds, nullptr);
    for (int world = 0; world < 4; ++world) {
      if (world > 0) worlds->Change(true);
      Frames(30);
      const std::vector<SDL_FRect> words = TextDrawn();
      std::string error;
      SDL_Surface* shot = video->Capture(error);
      ASSERT_NE(shot, nullptr) << error;
      for (const SDL_FRect& r : words) {
        // The words' brightest pixel against the darkest tenth around them: 3 to 1 at least.
        std::vector<float> lum;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(shot->h, static_cast<int>(r.y + r.h)); ++y)
          for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(shot->w, static_cast<int>(r.x + r.w)); ++x)
            lum.push_back(Luminance(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + 4 * x));
        if (lum.empty()) continue;
        std::sort(lum.begin(), lum.end());
        const float dark = lum[lum.size() / 10], bright = lum.back();
        EXPECT_GE((bright + 0.05f) / (dark + 0.05f), 3.0f)
            << s.name << ", world " << world << ": the words at " << Describe({r.x, r.y, r.w, r.h}) << " fade into the ground";
      }
      SDL_FreeSurface(shot);
    }
  }
}

TEST_F(Layout, NoWordsOfTheMenuLieOverOthers) {
  // The screens players hold, and a desktop window made square or upright.
  std::vector<ScreenCase> screens(std::begin(kScreens), std::end(kScreens));
  screens.push_back({"square window", host::Screen::Desktop(1000, 1000)});
  screens.push_back({"upright window", host::Screen::Desktop(720, 1000)});
  for (const ScreenCase& s : screens) {
    Boot(s.screen);
    rt->LoadSceneNow(2);
    Frames(3);
    const std::vector<SDL_FRect> words = TextDrawn();
    for (size_t i = 0; i < words.size(); ++i)
      for (size_t j = i + 1; j < words.size(); ++j) {
        const SDL_FRect& a = words[i];
        const SDL_FRect& b = words[j];
        // A caption's dark edge is its own words drawn a few pixels aside.
        const bool edge = a.w == b.w && a.h == b.h && std::fabs(a.x - b.x) <= a.h / 4 && std::fabs(a.y - b.y) <= a.h / 4;
        EXPECT_TRUE(edge || !Overlap({a.x, a.y, a.w, a.h}, {b.x, b.y, b.w, b.h}))
            << s.name << ": the words at " << Describe({a.x, a.y, a.w, a.h}) << " and at " << Describe({b.x, b.y, b.w, b.h})
            << " lie over each other";
      }
  }
}

TEST_F(Layout, TheMenusFocusFrameStaysOnScreenAndNoTextRunsUnderIt) {
  for (const ScreenCase& s : kScreens) {
    Boot(s.screen);
    rt->LoadSceneNow(2);
    Frames(3);
    const host::Navigation& nav = host::Navigation::Of(*rt);
    // Round every stop of the menu: its frame stays on the screen, the words of a control lie inside
    // it, a caption beside it clear of it.
    for (int stop = 0; stop < 24; ++stop) {
      Key(host::Key::Tab);
      Frames(1);
      ASSERT_TRUE(nav.focusShown()) << s.name;
      const host::PixelRect look = nav.lookRect();
      const host::PixelRect frame{look.x, static_cast<float>(s.screen.height) - look.y - look.height, look.width,
                                  look.height};
      // A frame around a control at the edge may touch it, not lose a side past it.
      const host::PixelRect screen{-2, -2, static_cast<float>(s.screen.width) + 4, static_cast<float>(s.screen.height) + 4};
      EXPECT_TRUE(Inside(frame, screen)) << s.name << ": the focus frame " << Describe(frame) << " of "
                                         << nav.focused()->gameObject().name() << " runs past the screen";
      for (const SDL_FRect& t : TextDrawn()) {
        const host::PixelRect text{t.x, t.y, t.w, t.h};
        EXPECT_TRUE(!Overlap(text, frame) || Inside(text, frame))
            << s.name << ": text at " << Describe(text) << " runs under the focus frame " << Describe(frame)
            << " of " << nav.focused()->gameObject().name();
      }
    }
  }
}

/// The share of pixels two frames of one size have alike.
float Alike(const SDL_Surface* a, const SDL_Surface* b) {
  int same = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) same += std::memcmp(ra + 4 * x, rb + 4 * x, 4) == 0;
  }
  return static_cast<float>(same) / static_cast<float>(a->w * a->h);
}

TEST_F(Layout, AFrameThatLoadsTheNextScreenShowsTheOneItLeaves) {
  // What a window shows of the frame in which the credits are asked for: the menu still, not the
  // credits' objects before their first frame. A headless screenshot must show the same.
  Boot(kScreens[0].screen);
  rt->LoadSceneNow(2);
  Frames(5);
  std::string error;
  SDL_Surface* menu = video->Capture(error);
  ASSERT_NE(menu, nullptr) << error;
  rt->LoadScene(4);
  Frames(1);
  ASSERT_EQ(rt->activeSceneIndex(), 4);
  SDL_Surface* leaving = video->Capture(error);
  Frames(1);
  SDL_Surface* credits = video->Capture(error);
  ASSERT_TRUE(leaving && credits) << error;
  EXPECT_GT(Alike(menu, leaving), 0.9f) << "the frame of the load shows the menu";
  EXPECT_LT(Alike(menu, credits), 0.5f) << "the next one the credits";
  for (SDL_Surface* s : {menu, leaving, credits}) SDL_FreeSurface(s);
}

TEST_F(Layout, TheMenusServiceButtonsStayInTheSafeAreaWhereATapReachesThem) {
  for (const ScreenCase& s : kScreens) {
    Boot(s.screen);
    rt->LoadSceneNow(2);
    Frames(3);
    const host::Camera* cam = host::Camera::main(*rt);
    ASSERT_NE(cam, nullptr);
    int buttons = 0;
    for (const auto& o : rt->objects()) {
      const auto* box = o->GetComponent<host::BoxCollider2D>();
      if (!o->activeInHierarchy() || !o->GetComponent<ClickToSocial>() || !box) continue;
      ++buttons;
      const host::Vec3 c = o->transform().position(), scale = o->transform().lossyScale();
      const host::Vec3 low = cam->WorldToScreenPoint({c.x - box->size.x * scale.x / 2, c.y - box->size.y * scale.y / 2, 0});
      const host::Vec3 high = cam->WorldToScreenPoint({c.x + box->size.x * scale.x / 2, c.y + box->size.y * scale.y / 2, 0});
      const host::PixelRect shown{low.x, low.y, high.x - low.x, high.y - low.y};
      EXPECT_TRUE(Inside(shown, s.screen.safeArea)) << s.name << ": " << o->name() << " at " << Describe(shown);
      const auto hit = host::PhysicsWorld::Of(*rt).CollidersAt({c.x, c.y});
      EXPECT_NE(std::find(hit.begin(), hit.end(), box), hit.end()) << s.name << ": " << o->name();
    }
    EXPECT_GT(buttons, 0) << s.name;
  }
}

}  // namespace
