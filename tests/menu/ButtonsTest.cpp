// The menu's small controls: preference switches, the store page and its panel, links, back,
// credits, the press look, the platform picture and the developer's reset.

#include <gtest/gtest.h>

#include "Host/Animation/Animator.h"
#include "Host/Audio/AudioSource.h"
#include "Host/Input/Focusable.h"
#include "Host/Video/SpriteRenderer.h"
#include "Scripts/Menus/ButtonAnimator.h"
#include "Scripts/Menus/ClickToSteam.h"
#include "Scripts/Menus/PreferenceSwitch.h"
#include "Scripts/URLClicker.h"
#include "tests/menu/MenuFixture.h"

namespace {

// The tests open a menu with Open, press points given in world units, and then read the outcome
// from animator flags, the preferences in Logic, the opened addresses or the active scene. Open
// comes first in each, or only after the content folder has been chosen, because the helpers look
// objects up in the running scene.
class Buttons : public MenuScene {
 protected:
  bool Shown(const std::string& name) {
    // A missing object and one hidden by an inactive parent both count as not shown.
    const host::GameObject* o = Any(name);
    return o && o->activeInHierarchy();
  }
  // This is what the switch displays; the stored preference is checked separately through
  // logic().prefs.
  bool Switch(const char* name) { return Get<host::Animator>(name).GetBool("state"); }
};

TEST_F(Buttons, SwitchesShowWhatTheControllerKept) {
  Open();
  struct Case {
    const char* name;
    bool before, after;
    const char* why;
  } cases[] = {
      {"music", true, false, "music off"},
      {"sound", true, false, "sound off"},
      {"gui_on", true, true, "the pads stay on while the second train is locked"},
      {"record", false, false, "the record switch never changes"},
  };
  const host::Vec2 at[] = {{10, 4}, {11.2f, 4}, {12.4f, 4}, {13.6f, 4}};
  for (size_t i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(Switch(c.name), c.before) << c.name;
    const int sounds = Sounds();
    PressAt(at[i]);
    EXPECT_EQ(Switch(c.name), c.after) << c.why;
    EXPECT_EQ(Get<PreferenceSwitch>(c.name).shown(), c.after);
    EXPECT_EQ(Sounds(), sounds + 1) << c.name << ": the press always sounds";
  }
  EXPECT_FALSE(logic().preferences().On(Preference::Music));
  EXPECT_TRUE(logic().preferences().On(Preference::GUI));
  EXPECT_FALSE(Get<host::Animator>("gui_on/Look").GetBool("enabled")) << "greyed until the second train";
}

TEST_F(Buttons, ThePadsSwitchTurnsOffOnceTheSecondTrainIsThere) {
  Open([](Logic& l) { l.progress().Unlock(1, 0); });
  EXPECT_TRUE(Get<host::Animator>("gui_on/Look").GetBool("enabled"));
  PressAt({12.4f, 4});
  EXPECT_FALSE(Switch("gui_on"));
  EXPECT_FALSE(logic().preferences().On(Preference::GUI));
}

TEST_F(Buttons, TheStoreButtonFirstExplainsThenOpensTheGamesPage) {
  Open();
  const host::Vec2 store{15, 4}, close{15.5f, 1.8f};
  EXPECT_FALSE(Shown("StorePanel"));
  PressAt(store);
  EXPECT_TRUE(Shown("StorePanel"));
  EXPECT_TRUE(rt->openedUrls().empty());
  // This is the point of the music switch, which would go off if the press got through.
  PressAt({10, 4});
  EXPECT_TRUE(Switch("music")) << "the panel blocks the switches beneath";
  // The same point now opens the page: the panel leaves the store button itself within reach.
  PressAt(store);
  ASSERT_EQ(rt->openedUrls().size(), 1u);
  EXPECT_EQ(rt->openedUrls()[0], "https://bogie-drift.example.org/");
  EXPECT_TRUE(Shown("StorePanel"));
  PressAt(close);
  EXPECT_FALSE(Shown("StorePanel"));
  EXPECT_EQ(rt->openedUrls().size(), 1u);
}

TEST_F(Buttons, OnlyHttpsStorePagesAndNonEmptyLinksOpen) {
  Open();
  auto& steam = Get<ClickToSteam>("Store");
  // Apart from its scheme this is the address that opens in the test above, so the scheme alone
  // must be what stops it.
  steam.storePage = "http://bogie-drift.example.org/";
  steam.OpenSteam();
  steam.storePage = "file:///etc/passwd";
  steam.OpenSteam();
  EXPECT_TRUE(rt->openedUrls().empty());
  PressAt({16.2f, 4});
  EXPECT_TRUE(rt->openedUrls().empty()) << "a link button without an address does nothing";
  Get<URLClicker>("Link").URL = "https://example.org/bogie-drift";
  // The same press now opens the link, which shows that the empty address, and not a missed
  // button, kept it quiet before.
  PressAt({16.2f, 4});
  ASSERT_EQ(rt->openedUrls().size(), 1u);
  EXPECT_EQ(rt->Report()["openedUrls"][0], "https://example.org/bogie-drift");
}

TEST_F(Buttons, BackAndCreditsLoadTheirScenes) {
  Open();
  EXPECT_EQ(rt->Find("Leftover"), nullptr) << "the back button removes its object when made";
  PressAt({17.4f, 4});
  EXPECT_EQ(rt->activeSceneIndex(), 4);
  // The back button has left the menu, so it is loaded again and given a frame before the next
  // press.
  rt->LoadSceneNow(2);
  Frames(1);
  PressAt({0.8f, 4.2f});
  EXPECT_EQ(rt->activeSceneIndex(), 1);
}

TEST_F(Buttons, EveryButtonOfTheGamesMenuAnswersAPressWithASound) {
  // This must be set before Open, so that the game's own menu is loaded in place of the small test
  // one.
  contentDir = BOGIE_CONTENT_DIR;
  // A click in the middle of a control, where the player sees it.
  auto click = [&](const std::string& path) {
    const host::GameObject* o = rt->Find(path);
    // A failed ASSERT leaves only this lambda; the test itself goes on with its next line.
    ASSERT_NE(o, nullptr) << path;
    const host::PixelRect r = o->GetComponent<host::Focusable>()->ScreenRect();
    // Pixel rectangles count y from the bottom, pointer positions from the top and as fractions of
    // the screen, so a centre at a quarter of the height becomes y = 0.75.
    const host::Vec2 at{(r.x + r.width / 2) / static_cast<float>(rt->screen().width),
                        1 - (r.y + r.height / 2) / static_cast<float>(rt->screen().height)};
    // The pointer is moved onto the control before pressing, and the button is held for one frame,
    // so press and release fall in different frames.
    Send(host::InputEvent::Type::PointerMove, at);
    Send(host::InputEvent::Type::PointerDown, at);
    Frames(1);
    Send(host::InputEvent::Type::PointerUp, at);
    Frames(1);
  };
  const struct Case {
    const char* path;
    bool clicks;  // false: the button's own sound, or none while it is blocked
  } cases[] = {
      {"Back", true},         {"Credits", true},       {"Achievements", true},
      {"Store", true},        {"Start", true},         {"Trains/Star0", true},
      {"Menu/Safe Area/Controls", true},               {"music/Switch", false},
      {"WorldUp", false},     {"TrainUp", false},
  };
  for (const Case& c : cases) {
    // A press may leave the menu or open a panel, so each case starts from a fresh one.
    Open();
    click(c.path);
    EXPECT_EQ(logic().buttonAudio->isPlaying(), c.clicks) << c.path;
  }
  // With the store panel open, the buttons it blocks stay silent; its close button clicks.
  Open();
  click("Store");
  // The sound of the store press must have ended by now, or the silence expected below could not
  // be told from it.
  Frames(30);
  ASSERT_TRUE(Shown("StorePanel"));
  click("Credits");
  EXPECT_FALSE(logic().buttonAudio->isPlaying()) << "a blocked press";
  // The credits button would have changed the scene, so staying at 2 shows the press was blocked
  // altogether.
  EXPECT_EQ(rt->activeSceneIndex(), 2);
  click("StorePanel/Close");
  EXPECT_TRUE(logic().buttonAudio->isPlaying());
}

TEST_F(Buttons, ThePressLookFollowsThePointer) {
  Open();
  EXPECT_EQ(rt->Find("Back")->GetComponent<ButtonAnimator>(), nullptr) << "a phone-only look leaves a desktop";
  host::Animator& up = Get<host::Animator>("WorldUp");
  // The pointer only moves here, onto the button and then well away from it, so hover must come
  // without any press.
  Send(host::InputEvent::Type::PointerMove, Screen({8.2f, 2.5f}));
  Frames(1);
  EXPECT_TRUE(up.GetBool("hover"));
  Send(host::InputEvent::Type::PointerMove, Screen({12, -3}));
  Frames(1);
  EXPECT_FALSE(up.GetBool("hover"));
}

TEST_F(Buttons, OnAPhoneAButtonKeepsItsLookAndLosesTheHoverWithTheFinger) {
  host::Screen phone;
  // The phone flag has to be in the screen given to Open, since ButtonAnimator is already gone on
  // a desktop once Open returns.
  phone.isMobile = true;
  Open({}, phone);
  ASSERT_NE(rt->Find("Back")->GetComponent<ButtonAnimator>(), nullptr);
  host::Animator& up = Get<host::Animator>("WorldUp");
  Send(host::InputEvent::Type::TouchDown, Screen({8.2f, 2.5f}));
  Frames(1);
  Send(host::InputEvent::Type::TouchUp, Screen({8.2f, 2.5f}));
  // A lifted finger sends no move away from the button, so the hover has to be cleared by the
  // release itself.
  Frames(2);
  EXPECT_FALSE(up.GetBool("hover"));
}

TEST_F(Buttons, TheDevelopersResetUnlocksEverythingAndThePlatformPictureIsAndroids) {
  Open();
  EXPECT_EQ(Get<host::SpriteRenderer>("Reset").sprite.name, "menu-tiles_1");
  PressAt({16.8f, 2.8f});
  EXPECT_TRUE(logic().progress().Unlocked(2, 3));
  EXPECT_EQ(rt->activeSceneIndex(), 1) << "back to the title, which leads to a fresh menu";
}

}  // namespace
