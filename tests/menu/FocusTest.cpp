// The game's own screens driven without a pointer: the focus order of each screen on desktops and
// phones, the focus look, Return pressing a control exactly as a click does, a run started in a
// chosen train and world by the focus alone, the pause and the retry prompt, the game service's
// screens and the store panel, each left with Escape.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Host/Core/ReplayPlayback.h"
#include "Host/Input/Focusable.h"
#include "Host/Input/HitArea.h"
#include "Host/Input/Navigation.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Physics/BoxCollider2D.h"
#include "Host/Video/Renderer.h"
#include "Host/Service/GameService.h"
#include "Host/Service/LocalGameService.h"
#include "Scripts/Camera/Record.h"
#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/Menus/MenuRails.h"
#include "Scripts/RunReplays.h"
#include "Scripts/SocialPlatforms.h"
#include "tests/menu/MenuFixture.h"

namespace {

using T = host::InputEvent::Type;

const struct ScreenCase {
  const char* name;
  host::Screen screen;
} kScreens[] = {
    {"16:9", host::Screen::Desktop(1920, 1080)},
    {"4:3", host::Screen::Desktop(1440, 1080)},
    {"phone", host::PhoneScreen(host::kPhones[0])},
};

class Focus : public MenuScene {
 protected:
  Focus() { contentDir = BOGIE_CONTENT_DIR; }

  host::Navigation& nav() { return host::Navigation::Of(*rt); }
  /// The focused control by the name a player would give it ("music" for the music switch).
  std::string Focused() {
    const host::Focusable* f = nav().focused();
    if (!f) return "";
    const host::GameObject& o = f->gameObject();
    const host::Transform* parent = o.transform().parent();
    return o.name() == "Switch" && parent ? parent->gameObject().name() : o.name();
  }
  /// Tabs until `name` has the focus; false when the screen has no such stop.
  bool TabTo(const std::string& name) {
    for (int i = 0; i < 30 && Focused() != name; ++i) Key(host::Key::Tab);
    return Focused() == name;
  }
  /// The stops in the order Tab visits them, from the one focused.
  std::vector<std::string> TabOrder() {
    std::vector<std::string> order{Focused()};
    for (int i = 0; i < 30; ++i) {
      Key(host::Key::Tab);
      if (Focused() == order.front()) break;
      order.push_back(Focused());
    }
    return order;
  }
  host::LocalGameService& service() {
    return dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  }
  /// A click (or a tap on a phone) in the middle of a stop of the focus.
  void Click(const std::string& name) {
    host::Focusable* stop = nullptr;
    for (const auto& o : rt->objects())
      if (auto* f = o->GetComponent<host::Focusable>(); f && f->Available()) {
        const host::Transform* parent = o->transform().parent();
        if (o->name() == name || (o->name() == "Switch" && parent && parent->gameObject().name() == name)) stop = f;
      }
    ASSERT_NE(stop, nullptr) << name;
    const host::PixelRect r = stop->ScreenRect();
    const host::Vec2 at{(r.x + r.width / 2) / static_cast<float>(rt->screen().width),
                        1 - (r.y + r.height / 2) / static_cast<float>(rt->screen().height)};
    const bool phone = rt->screen().isMobile;
    Send(phone ? T::TouchDown : T::PointerDown, at);
    Frames(1);
    Send(phone ? T::TouchUp : T::PointerUp, at);
    Frames(1);
  }
  /// What a press can change on the menu, in one line.
  std::string State() {
    const Logic& l = logic();
    const host::GameObject* panel = Any("StorePanel");
    return "scene " + std::to_string(rt->activeSceneIndex()) + ", state " + std::to_string(static_cast<int>(l.clock().state())) +
           ", music " + std::to_string(l.preferences().On(Preference::Music)) + ", sound " + std::to_string(l.preferences().On(Preference::Sound)) + ", train " +
           (rt->activeSceneIndex() == 2 ? std::to_string(Get<MenuRails>("Trains").train) : "-") + ", world " +
           (rt->activeSceneIndex() == 2 ? std::to_string(Get<MenuBackground>("Worlds").world) : "-") + ", panel " +
           std::to_string(panel && panel->activeInHierarchy()) + ", service " +
           std::to_string(static_cast<int>(service().openScreen())) + ", links " + std::to_string(rt->openedUrls().size());
  }
};

void TwoTrainsThreeWorlds(Logic& l) {
  l.progress().Unlock(0, 0); l.progress().Unlock(0, 1); l.progress().Unlock(1, 0); l.progress().Unlock(1, 1); l.progress().Unlock(1, 2);
}

TEST_F(Focus, TheMenusFocusFollowsItsLayoutOnEveryScreen) {
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.name);
    Open(TwoTrainsThreeWorlds, s.screen);
    EXPECT_EQ(Focused(), "Start") << "the start sign has the focus from the first frame";
    // Rows from the top, each from the left; the star is the selected train's only.
    const std::vector<std::string> rows{"Start",    "TrainDown",    "WorldDown", "music",   "sound",
                                        "gui_on",   "record",       "Back",      "Controls", "Store",
                                        "Credits",  "Achievements", "TrainUp",   "WorldUp", "Star0"};
    Key(host::Key::Tab);  // shows the focus where it is
    EXPECT_EQ(Focused(), "Start");
    EXPECT_EQ(TabOrder(), rows);
    Send(T::KeyDown, {}, host::Key::Shift);
    Key(host::Key::Tab);
    EXPECT_EQ(Focused(), "Star0") << "Shift+Tab goes back";
    Send(T::KeyUp, {}, host::Key::Shift);
    Frames(1);
    // The arrows go to the nearest control that way.
    struct Move {
      host::Key key;
      const char* to;
    } moves[] = {{host::Key::Right, "Start"}, {host::Key::Left, "Star0"}, {host::Key::Left, "TrainUp"},
                 {host::Key::Up, "Back"},     {host::Key::Right, "Controls"}, {host::Key::Right, "Store"},
                 {host::Key::Down, ""}};
    for (const Move& m : moves) {
      const std::string before = Focused();
      Key(m.key);
      if (*m.to) EXPECT_EQ(Focused(), m.to) << "from " << before << " by " << host::KeyName(m.key);
      else EXPECT_NE(Focused(), before) << "from " << before << " by " << host::KeyName(m.key);
    }
  }
}

TEST_F(Focus, TheLookShowsOnlyOnceTheKeysAreUsedAndFramesTheFocusedControl) {
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.name);
    Open({}, s.screen);
    Frames(5);
    EXPECT_FALSE(nav().focusShown()) << "a pointer player sees no ring";
    Key(host::Key::Tab);
    ASSERT_TRUE(nav().focusShown());
    const host::PixelRect control = nav().focused()->ScreenRect(), look = nav().lookRect();
    EXPECT_LT(look.x, control.x);
    EXPECT_LT(look.y, control.y);
    EXPECT_GT(look.x + look.width, control.x + control.width);
    EXPECT_GT(look.y + look.height, control.y + control.height);
    EXPECT_LT(look.width, control.width + 0.1f * static_cast<float>(s.screen.width)) << "it hugs the control";
    // The pointer takes over: a touch on a phone, the mouse moving on a desktop.
    Send(s.screen.isMobile ? T::TouchDown : T::PointerMove, {0.5f, 0.9f});
    Frames(1);
    if (s.screen.isMobile) Send(T::TouchUp, {0.5f, 0.9f});
    Frames(1);
    EXPECT_FALSE(nav().focusShown());
    EXPECT_EQ(nav().lookRect().width, 0);
  }
}

TEST_F(Focus, ReturnOnAControlDoesWhatAClickOnItDoes) {
  const struct Case {
    const char* control;
    const char* why;
  } cases[] = {
      {"music", "the music switch turns off"}, {"sound", "the sound switch turns off"},
      {"TrainUp", "the next train"},           {"WorldUp", "the next world"},
      {"Store", "the store panel opens"},      {"Achievements", "the achievements screen opens"},
      {"Star0", "the first train's leaderboard opens"}, {"Credits", "the credits play"},
      {"Back", "back to the title"},           {"Start", "the crew walk to the train"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Open(TwoTrainsThreeWorlds);
    const std::string untouched = State();
    Click(c.control);
    Frames(1);
    const std::string clicked = State();
    EXPECT_NE(clicked, untouched) << c.why;
    Open(TwoTrainsThreeWorlds);
    ASSERT_TRUE(TabTo(c.control));
    Key(host::Key::Return);
    Frames(1);
    EXPECT_EQ(State(), clicked) << c.why;
  }
}

TEST_F(Focus, TheFocusAloneStartsARunInTheChosenTrainAndWorld) {
  Open(TwoTrainsThreeWorlds);
  // To the train's up button and press it, back to the start sign, two worlds up, and go.
  for (const host::Key k : {host::Key::Left, host::Key::Left, host::Key::Left}) Key(k);
  ASSERT_EQ(Focused(), "TrainUp");
  Key(host::Key::Return);
  EXPECT_EQ(Get<MenuRails>("Trains").train, 1);
  Seconds(0.5f);  // the trains slide to the one chosen
  for (const host::Key k : {host::Key::Right, host::Key::Right}) Key(k);
  ASSERT_EQ(Focused(), "Start");
  Key(host::Key::Up);
  Seconds(0.5f);
  Key(host::Key::Up);
  Seconds(0.5f);
  EXPECT_EQ(Get<MenuBackground>("Worlds").world, 2) << "Up and Down still pick the world on the start sign";
  Key(host::Key::Return);
  EXPECT_EQ(Focused(), "") << "the pressed sign is gone, and the focus waits on it";
  Key(host::Key::Return);
  EXPECT_EQ(rt->activeSceneIndex(), 2) << "a second Return presses nothing else";
  Seconds(6);
  ASSERT_EQ(rt->activeSceneIndex(), 3);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
  EXPECT_EQ(static_cast<int>(logic().clock().mode()), 1);
  EXPECT_EQ(logic().clock().selectedWorld(), 2);
}

TEST_F(Focus, ThePauseAndTheRetryPromptAreWorkedByTheFocus) {
  Open(TwoTrainsThreeWorlds);
  logic().StartLevel(0, 0);
  Seconds(1);
  ASSERT_EQ(rt->activeSceneIndex(), 3);
  Record& record = Get<Record>("Clock");
  Key(host::Key::Escape);
  ASSERT_TRUE(record.paused);
  EXPECT_EQ(Focused(), "Resume");
  Key(host::Key::Return);
  EXPECT_FALSE(record.paused) << "Return on RESUME resumes";
  Key(host::Key::Escape);
  Key(host::Key::Right);  // shows the focus
  Key(host::Key::Right);
  EXPECT_EQ(Focused(), "Menu");
  Key(host::Key::Left);
  EXPECT_EQ(Focused(), "Resume");
  Key(host::Key::Tab);
  EXPECT_EQ(Focused(), "Menu");
  Key(host::Key::Space);
  EXPECT_FALSE(record.paused) << "Space keeps resuming wherever the focus is";
  Key(host::Key::Escape);

  // A crash: the retry prompt takes the focus, and Return retries as a tap does.
  Key(host::Key::Space);
  logic().recorder().SetCause("hazard");
  logic().Lose();
  Seconds(0.5f);
  EXPECT_EQ(Focused(), "RetryPanel");
  ASSERT_EQ(rt->lastRunResult()->cause, "hazard");
  Key(host::Key::Return);
  Frames(1);
  EXPECT_EQ(rt->activeSceneIndex(), 3);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing) << "a new run";

  // From the pause, the focus on MENU quits to the menu, the run recorded.
  Seconds(1);
  Key(host::Key::Escape);
  EXPECT_FALSE(nav().focusShown()) << "each scene starts with the look hidden, so a replay moves as its run did";
  Key(host::Key::Tab);
  EXPECT_EQ(Focused(), "Resume");
  Key(host::Key::Tab);
  ASSERT_EQ(Focused(), "Menu");
  Key(host::Key::Return);
  Frames(1);
  EXPECT_EQ(rt->activeSceneIndex(), 2);
  ASSERT_TRUE(rt->lastRunResult());
  EXPECT_EQ(rt->lastRunResult()->cause, "quit");
}

TEST_F(Focus, ARunLeftByTheFocusOfThePausePlaysAgainToTheSameEnd) {
  // The player has moved the focus in the menu, so the look shows there; the replay starts fresh
  // at the game scene, and must move the focus of the pause just as the run did.
  std::filesystem::create_directories(dataDir);  // where the run's replay is kept
  Open(TwoTrainsThreeWorlds);
  Key(host::Key::Tab);
  Key(host::Key::Tab);
  ASSERT_TRUE(nav().focusShown());
  logic().StartLevel(1, 1);
  Seconds(2);
  ASSERT_EQ(rt->activeSceneIndex(), 3);
  // The pause opens on RESUME with the look hidden: Right only shows it, Return resumes; the
  // next pause is left by Escape.
  for (const host::Key k : {host::Key::Escape, host::Key::Right, host::Key::Return}) Key(k);
  Seconds(0.5f);
  ASSERT_EQ(logic().clock().state(), Logic::GameState::Playing);
  for (const host::Key k : {host::Key::Escape, host::Key::Escape}) Key(k);
  Frames(1);
  ASSERT_EQ(rt->activeSceneIndex(), 2);
  ASSERT_TRUE(rt->lastRunResult());
  const host::ReplayResult played = *rt->lastRunResult();
  const host::Replay replay = host::LoadReplay((dataDir / kLastRunReplay).string());
  rt.reset();
  auto again = MakeGameRuntime(host::ReplayRuntimeDef(replay.header));
  const std::optional<host::ReplayResult> replayed = host::PlayReplay(*again, replay);
  ASSERT_TRUE(replayed);
  EXPECT_TRUE(host::SameResult(*replayed, played)) << host::DescribeResult(*replayed);
}

TEST_F(Focus, TheServiceScreensAndTheStorePanelKeepTheFocusAndCloseWithEscape) {
  Open(TwoTrainsThreeWorlds);
  ASSERT_TRUE(TabTo("Achievements"));
  Key(host::Key::Return);
  Frames(1);
  ASSERT_EQ(service().openScreen(), host::LocalGameService::Screen::Achievements);
  EXPECT_EQ(Focused(), "Row 0");
  Key(host::Key::Down);
  Key(host::Key::Down);
  EXPECT_EQ(Focused(), "Row 2") << "the rows are gone through one by one";
  Key(host::Key::Tab);
  EXPECT_EQ(Focused(), "Row 3");
  Key(host::Key::Escape);
  Frames(1);
  EXPECT_EQ(service().openScreen(), host::LocalGameService::Screen::None);
  EXPECT_EQ(rt->activeSceneIndex(), 2) << "the Escape that closed the screen stays on the menu";
  EXPECT_EQ(Focused(), "Achievements") << "the focus is back where it was";

  ASSERT_TRUE(TabTo("Star0"));
  Key(host::Key::Return);
  Frames(1);
  EXPECT_EQ(service().openScreen(), host::LocalGameService::Screen::Leaderboard);
  Key(host::Key::Escape);
  Frames(1);
  EXPECT_EQ(service().openScreen(), host::LocalGameService::Screen::None);
  EXPECT_EQ(rt->activeSceneIndex(), 2);
  Key(host::Key::W);
  Seconds(0.5f);
  EXPECT_EQ(Focused(), "Star1") << "the focus goes with the star to the train chosen";
  Key(host::Key::Return);
  Frames(1);
  EXPECT_EQ(service().openLeaderboard(), SocialPlatforms::leaderboards[1]);
  Key(host::Key::Escape);
  Frames(1);

  ASSERT_TRUE(TabTo("Store"));
  Key(host::Key::Return);
  EXPECT_EQ(Focused(), "Close") << "the panel takes the focus";
  Key(host::Key::Left);
  Key(host::Key::Down);
  Key(host::Key::Tab);
  EXPECT_TRUE(Focused() == "Close" || Focused() == "Store") << "nothing beneath the panel: " << Focused();
  ASSERT_TRUE(TabTo("Store"));
  Key(host::Key::Return);
  EXPECT_EQ(rt->openedUrls().size(), 1u) << "the page button opens the page from the panel";
  Key(host::Key::Escape);
  EXPECT_FALSE(Any("StorePanel")->activeInHierarchy());
  EXPECT_EQ(rt->activeSceneIndex(), 2);
  EXPECT_EQ(Focused(), "Store");
  Key(host::Key::Escape);
  Frames(1);
  EXPECT_EQ(rt->activeSceneIndex(), 1) << "with nothing open Escape goes back to the title";
}

TEST_F(Focus, TheFocusFollowsControlsThatComeGoOrMoveAfterTheFirstFrames) {
  const std::vector<std::string> rows{"Start",    "TrainDown",    "WorldDown", "music",   "sound",
                                      "gui_on",   "record",       "Back",      "Controls", "Store",
                                      "Credits",  "Achievements", "TrainUp",   "WorldUp", "Star0"};
  std::vector<std::string> withoutCredits = rows;
  std::erase(withoutCredits, "Credits");
  const struct Case {
    const char* change;
    std::function<void(host::GameObject& credits)> make;
    const std::vector<std::string>& order;
  } cases[] = {
      {"deactivated", [](host::GameObject& c) { c.SetActive(false); }, withoutCredits},
      {"its focus mark removed", [&](host::GameObject& c) { rt->Destroy(*c.GetComponent<host::Focusable>()); },
       withoutCredits},
      {"its collider removed", [&](host::GameObject& c) { rt->Destroy(*c.GetComponent<host::BoxCollider2D>()); },
       withoutCredits},
      {"its collider off", [](host::GameObject& c) { c.GetComponent<host::Collider2D>()->SetEnabled(false); },
       withoutCredits},
      {"its picture off", [](host::GameObject& c) { c.GetComponent<host::Renderer>()->SetEnabled(false); },
       withoutCredits},
      {"a hit area added, off", [](host::GameObject& c) { c.AddComponent<host::HitArea>().SetEnabled(false); },
       withoutCredits},
      {"its focus mark removed and given again",
       [&](host::GameObject& c) {
         rt->Destroy(*c.GetComponent<host::Focusable>());
         Frames(1);
         EXPECT_EQ(TabOrder(), withoutCredits);
         c.AddComponent<host::Focusable>();
       },
       rows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Open(TwoTrainsThreeWorlds);
    Key(host::Key::Tab);  // shows the focus
    ASSERT_EQ(TabOrder(), rows);
    c.make(*rt->Find("Credits"));
    Frames(1);
    EXPECT_EQ(TabOrder(), c.order);
  }

  // Moved under the store panel while it shows, a control is reached from the panel only; moved
  // out, it is gone from the panel's stops again.
  Open(TwoTrainsThreeWorlds);
  host::Transform& credits = rt->Find("Credits")->transform();
  ASSERT_TRUE(TabTo("Store"));
  Key(host::Key::Return);
  ASSERT_EQ(Focused(), "Close");
  const std::vector<std::string> panel = TabOrder();
  ASSERT_EQ(std::count(panel.begin(), panel.end(), "Credits"), 0);
  credits.SetParent(&Any("StorePanel")->transform(), true);
  Frames(1);
  std::vector<std::string> joined = TabOrder();
  EXPECT_EQ(std::count(joined.begin(), joined.end(), "Credits"), 1);
  EXPECT_EQ(joined.size(), panel.size() + 1);
  credits.SetParent(nullptr, true);
  Frames(1);
  EXPECT_EQ(TabOrder(), panel);
}

TEST_F(Focus, APadsSourceDrivesTheSameFocus) {
  Open(TwoTrainsThreeWorlds);
  int frames = 0;
  nav().AddSource([&frames](host::Navigation& n, host::Runtime&) {
    if (++frames == 3) n.Ask(host::NavAction::Previous);
    if (frames == 5) n.Ask(host::NavAction::Previous);
    if (frames == 7) n.Ask(host::NavAction::Accept);
  });
  Frames(8);
  EXPECT_EQ(Focused(), "");  // the leaderboard screen has the focus, with no rows yet
  EXPECT_EQ(service().openScreen(), host::LocalGameService::Screen::Leaderboard) << "the star was pressed";
}

}  // namespace
