// The intro comic through a real load of its scene: panels and lines follow the music's playback
// position, a second press skips, the end waits half a second, and while the comic plays nothing
// but its music sounds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "Host/Audio/AudioSource.h"
#include "Host/Core/Transform.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Interface/RectTransform.h"
#include "Scripts/Intro/IntroComic.h"
#include "Scripts/Logic.h"
#include "tests/support/GameRuntime.h"

namespace {

class Comic : public ::testing::Test {
 protected:
  /// Starts the program on the title of `contentDir`, with the game's songs.
  void Boot(const std::string& contentDir = BOGIE_TEST_DATA "/comic", const host::Screen* screen = nullptr) {
    dataDir = std::filesystem::temp_directory_path() /
              ("bogie-comic-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    host::RuntimeDef def;
    def.contentDir = contentDir;
    def.dataDir = dataDir.string();
    if (screen) def.screen = *screen;
    rt = MakeGameRuntime(def, BOGIE_CONTENT_DIR "/Audio");
    rt->LoadSceneNow(1);
    rt->Frame(1.0 / 60);
  }
  ~Comic() override {
    rt.reset();
    std::filesystem::remove_all(dataDir);
  }
  IntroComic& comic() { return *rt->FindObjectOfType<IntroComic>(); }
  Logic& logic() { return *Logic::Find(*rt); }
  /// The music position the comic's frame step reads, then the frame.
  float Frame() {
    const float position = comic().music ? comic().music->time() : 0;
    rt->Frame(1.0 / 60);
    return position;
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) rt->Frame(1.0 / 60);
  }
  /// Runs frames until the comic's frame step has seen the music at `position`.
  void RunTo(float position) {
    while (Frame() < position) {}
  }
  enum class How { Click, Tap, Space };
  /// Presses and lets go, a frame each.
  void Press(How how = How::Click) {
    using T = host::InputEvent::Type;
    host::InputEvent e;
    e.type = how == How::Tap ? T::TouchDown : how == How::Click ? T::PointerDown : T::KeyDown;
    e.key = host::Key::Space;
    e.x = e.y = 0.5f;
    rt->QueueEvent(e);
    rt->Frame(1.0 / 60);
    e.type = how == How::Tap ? T::TouchUp : how == How::Click ? T::PointerUp : T::KeyUp;
    rt->QueueEvent(e);
    rt->Frame(1.0 / 60);
  }
  /// The clips of every sound source that the mixer is playing; a source without a clip plays
  /// a one-shot.
  std::set<std::string> Audible() {
    std::set<std::string> names;
    for (const auto& o : rt->objects())
      for (const host::AudioSource* s : o->GetComponents<host::AudioSource>())
        if (s->isPlaying()) names.insert(s->clip() ? s->clip().name : "(one-shot)");
    return names;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<host::Runtime> rt;
};

TEST_F(Comic, APanelShowsItsLinesFromAThirdOfASecondAndHandsOverAtItsEndOnTheMusic) {
  Boot();
  IntroComic& c = comic();
  ASSERT_TRUE(c.yellowBox && c.purpleBox && c.music);
  // The first panel's lines are there at once.
  EXPECT_EQ(c.yellowText->text, "Hello.");
  EXPECT_TRUE(c.yellowBox->enabled());
  RunTo(1.5f);
  ASSERT_EQ(c.i, 1) << "the first panel lasts 1.5 s of music";
  // The 3 s panel, from 1.5 to 4.5 on the music; purple's line carries over unchanged.
  int framesBefore = 0, framesAfter = 0;
  for (float at = Frame(); at < 4.5f; at = Frame()) {
    const bool shown = at - 1.5f > IntroComic::TEXT_DELAY;
    (shown ? framesAfter : framesBefore) += 1;
    SCOPED_TRACE(at);
    EXPECT_EQ(c.i, 1);
    EXPECT_EQ(c.yellowText->text, shown ? "Three seconds." : "");
    EXPECT_TRUE(c.yellowBox->enabled()) << "a box that had words and gets new ones stays, empty until they show";
    EXPECT_EQ(c.purpleText->text, "Hi.") << "a line the next panel repeats stays";
    EXPECT_TRUE(c.purpleBox->enabled());
    EXPECT_EQ(c.anim->GetInteger("state"), 1);
  }
  EXPECT_NEAR(framesBefore, 18, 1) << "0.3 s of frames without the new line";
  EXPECT_GT(framesAfter, 150);
  EXPECT_EQ(c.i, 2) << "the frame that saw the music at the panel's end moved on";
  EXPECT_EQ(c.anim->GetInteger("state"), 2);
}

TEST_F(Comic, APanelWithoutAYellowLineKeepsTheYellowBoxHiddenThroughout) {
  Boot();
  IntroComic& c = comic();
  RunTo(4.5f);
  ASSERT_EQ(c.i, 2);
  bool purpleShown = false;
  while (c.i == 2) {
    EXPECT_FALSE(c.yellowBox->enabled());
    EXPECT_EQ(c.yellowText->text, "");
    purpleShown |= c.purpleBox->enabled() && c.purpleText->text == "Only me.";
    Frame();
  }
  EXPECT_TRUE(purpleShown);
  RunTo(6.5f + IntroComic::TEXT_DELAY + 0.02f);
  EXPECT_TRUE(c.yellowBox->enabled()) << "the next panel's yellow line shows again";
}

TEST_F(Comic, OnePressDoesNothingAndTheSecondSkips) {
  for (const auto& [how, name] : {std::pair{How::Click, "clicks"}, {How::Tap, "taps"}, {How::Space, "Space"}}) {
    SCOPED_TRACE(name);
    Boot();
    RunTo(0.5f);
    const IntroComic& c = comic();
    Press(how);
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(rt->activeSceneIndex(), 1);
    EXPECT_EQ(c.i, 0);
    EXPECT_EQ(c.yellowText->text, "Hello.");
    EXPECT_TRUE(c.music->isPlaying());
    Frames(20);
    Press(how);
    EXPECT_EQ(rt->activeSceneIndex(), 2);
    EXPECT_TRUE(logic().skipedIntro);
  }
}

TEST_F(Comic, TheEndWaitsHalfASecondAfterTheLastPanelAndTheTitleSoundFollowsTheSkip) {
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    Boot();
    if (watch) {
      RunTo(7.5f);
      const IntroComic& c = comic();
      ASSERT_TRUE(c.needWait);
      const double end = c.waitTime;
      while (rt->activeSceneIndex() == 1) {
        ASSERT_LE(rt->time().time() - end, IntroComic::END_WAIT + 1.5 / 60);
        Frames(1);
      }
      EXPECT_GT(rt->time().time() - end, IntroComic::END_WAIT);
      EXPECT_FALSE(logic().skipedIntro);
    } else {
      Press();
      Press();
    }
    ASSERT_EQ(rt->activeSceneIndex(), 2);
    // Back on the title from the menu: the title alone, with its sound only after a skip.
    rt->LoadSceneNow(1);
    Frames(1);
    EXPECT_EQ(rt->Find("Comic"), nullptr);
    ASSERT_NE(rt->Find("Title"), nullptr);
    EXPECT_EQ(Audible().count("(one-shot)") == 1, !watch);
  }
}

TEST_F(Comic, OnlyTheComicsMusicPlaysWhileItRunsAndTheMenuMusicComesBackAfter) {
  Boot();
  for (int k = 0; k < 6; ++k) {
    Frames(60);
    EXPECT_EQ(Audible(), std::set<std::string>{"intro"}) << k << " s in";
  }
  Press();
  Press();
  ASSERT_EQ(rt->activeSceneIndex(), 2);
  EXPECT_EQ(Audible(), std::set<std::string>{"menu"});
}

// The game's own comic, watched to the end: each panel shows its picture, its lines from 0.3 s in,
// the panels fill the song and the comic ends in the menu.
TEST_F(Comic, TheGamesComicTellsItsStoryInTimeWithItsSong) {
  {
    Boot(BOGIE_CONTENT_DIR);
    IntroComic& c = comic();
    ASSERT_TRUE(c.music && c.music->clip() && c.yellowBox && c.purpleBox);
    ASSERT_GE(c.dialogs.size(), 6u);
    ASSERT_LE(c.dialogs.size(), 10u);
    float story = 0;
    for (const IntroComic::Dialog& d : c.dialogs) story += d.time;
    EXPECT_LE(story, c.music->clip()->Length()) << "the last panel ends while the song still sounds";
    EXPECT_GT(story, c.music->clip()->Length() - 3) << "the panels tell the song's length of story";
    std::map<size_t, float> widths;  // a speech box's width by the length of its line
    float start = 0;
    for (size_t k = 0; k < c.dialogs.size(); ++k) {
      SCOPED_TRACE(k);
      const IntroComic::Dialog& d = c.dialogs[k];
      RunTo(start + IntroComic::TEXT_DELAY + 0.02f);
      ASSERT_EQ(c.i, static_cast<int>(k));
      for (size_t p = 0; p < c.dialogs.size(); ++p)
        EXPECT_EQ(rt->Find("Intro Comic/Safe Area/Panel" + std::to_string(p)) != nullptr, p == k) << "panel " << p;
      EXPECT_EQ(c.yellowText->text, d.yellow);
      EXPECT_EQ(c.purpleText->text, d.purple);
      EXPECT_EQ(c.yellowBox->enabled(), !d.yellow.empty());
      EXPECT_EQ(c.purpleBox->enabled(), !d.purple.empty());
      for (const host::Text* t : {c.yellowText.get(), c.purpleText.get()})
        if (!t->text.empty())
          widths[t->text.size()] = t->transform().parent()->gameObject().GetComponent<host::RectTransform>()->ScreenRect().width;
      EXPECT_EQ(Audible().count("intro"), 1u);
      EXPECT_EQ(Audible().count("menu"), 0u);
      start += d.time;
    }
    for (auto a = widths.begin(), b = std::next(a); b != widths.end(); a = b++)
      EXPECT_LE(a->second, b->second) << "a box as wide as its words: " << a->first << " letters, then " << b->first;
    EXPECT_LT(widths.begin()->second, widths.rbegin()->second);
    while (rt->activeSceneIndex() == 1) Frames(1);
    EXPECT_EQ(rt->activeSceneIndex(), 2);
    EXPECT_FALSE(logic().skipedIntro);
  }
}

TEST_F(Comic, ThePanelAndTheSpeechBoxesLieInTheSafeAreaOfEveryScreen) {
  const auto desktop = [](int w, int h) {
    host::Screen s;
    s.width = w;
    s.height = h;
    s.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return s;
  };
  const std::pair<const char*, host::Screen> screens[] = {{"16:9", desktop(1280, 720)},
                                                          {"4:3", desktop(1024, 768)},
                                                          {"phone 1080x1920", host::PhoneScreen(host::kPhones[0])},
                                                          {"phone 1080x2400", host::PhoneScreen(host::kPhones[1])}};
  for (const auto& [name, screen] : screens) {
    SCOPED_TRACE(name);
    Boot(BOGIE_CONTENT_DIR, &screen);
    const host::PixelRect safe = rt->screen().safeArea;
    for (const char* part : {"Panel0", "Yellow", "Purple"}) {
      const host::GameObject* o = rt->Find(std::string("Intro Comic/Safe Area/") + part);
      ASSERT_NE(o, nullptr) << part;
      const host::PixelRect r = o->GetComponent<host::RectTransform>()->ScreenRect();
      EXPECT_GT(r.width * r.height, 0.04f * safe.width * safe.height) << part << " is big enough to read";
      EXPECT_TRUE(r.x >= safe.x && r.y >= safe.y && r.x + r.width <= safe.x + safe.width &&
                  r.y + r.height <= safe.y + safe.height)
          << part << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
  }
}

TEST_F(Comic, AFollowerKeepsUnderItsPivotSidewaysAndNeverRisesAboveIt) {
  Boot();
  host::Transform& pivot = rt->Find("Pivot")->transform();
  host::Transform& follower = rt->Find("Follower")->transform();
  const struct {
    host::Vec3 pivot, from, to;
  } cases[] = {
      {{3, 2, 0}, {0, 5, 1}, {3, 2, 1}},     // above the pivot: brought down to it
      {{3, 2, 0}, {0, -1, 1}, {3, -1, 1}},   // below it: stays at its height
      {{-4, 0, 7}, {1, 0, -2}, {-4, 0, -2}}, // level with it: only x follows, its own z stays
  };
  for (const auto& k : cases) {
    pivot.SetPosition(k.pivot);
    follower.SetPosition(k.from);
    Frames(1);
    const host::Vec3 at = follower.position();
    EXPECT_EQ(at.x, k.to.x);
    EXPECT_EQ(at.y, k.to.y);
    EXPECT_EQ(at.z, k.to.z);
  }
}

}  // namespace
