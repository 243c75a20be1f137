// The menu's controls panel: rebinding through it with keys and a pad, a clash refused then
// swapped, Escape cancelling, the reset, and on a phone the touches listed; and the menu driven to
// a run in a chosen train and world with a pad alone.

#include <fstream>

#include "Host/Core/PersistentStore.h"
#include "Host/Input/Focusable.h"
#include "Host/Input/Navigation.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Interface/Text.h"
#include "Scripts/Menus/ControlsPanel.h"
#include "Scripts/Menus/MenuRails.h"
#include "tests/pad/PadFixture.h"

namespace {

using host::Key;
using A = PlayerAction;

class Panel : public PadGame {
 protected:
  /// The menu of a player who has the second train and its first world.
  void OpenMenu() {
    std::ofstream(dataDir / "progress.store") << "bogie-drift store 1\ni unlocked00 1\ni unlocked10 1\ni unlocked11 1\n";
    Boot(SceneIndex::menu);
  }
  ControlsPanel& panel() { return *rt->FindObjectOfType<ControlsPanel>(); }
  void Press(Key k) {
    host::InputEvent e;
    e.type = host::InputEvent::Type::KeyDown;
    e.key = k;
    rt->QueueEvent(e);
    Frames(1);
    e.type = host::InputEvent::Type::KeyUp;
    rt->QueueEvent(e);
    Frames(1);
  }
  std::string Focused() {
    const host::Focusable* f = host::Navigation::Of(*rt).focused();
    return f ? f->gameObject().name() : "";
  }
  int StoredKeys(const char* key) {
    host::PersistentStore s(dataDir.string() + "/progress.store", rt->log());
    return s.GetInt(key, -1);
  }
};

TEST_F(Panel, AKeyIsReboundAClashRefusedThenSwappedAndEscapeCancels) {
  OpenMenu();
  const int train = rt->FindObjectOfType<MenuRails>()->train;
  panel().Open();
  Frames(1);
  ASSERT_TRUE(panel().open());
  panel().Listen(A::FrontUp, false, 0);
  EXPECT_EQ(panel().SlotLabel(A::FrontUp, false, 0), "…");
  Press(Key::W);
  EXPECT_NE(panel().message().find("W already does Back bogie up"), std::string::npos) << panel().message();
  EXPECT_EQ(logic().preferences().bindings().Of(A::FrontUp).keys[0], Key::Up) << "the clash is refused";
  EXPECT_EQ(rt->FindObjectOfType<MenuRails>()->train, train) << "the key pressed to rebind picks no train";
  EXPECT_NE(panel().message().find("or Esc to cancel"), std::string::npos) << panel().message();
  Press(Key::Escape);
  EXPECT_FALSE(panel().listening());
  EXPECT_TRUE(panel().open()) << "Escape cancels the rebinding, not the panel";

  // A player at the keyboard who picks a pad's slot is told the key he has to cancel with.
  panel().Listen(A::FrontUp, true, 0);
  EXPECT_NE(panel().message().find("Press a pad button for Front bogie up, or Esc to cancel"), std::string::npos)
      << panel().message();
  Press(Key::Escape);
  EXPECT_FALSE(panel().listening());
  EXPECT_EQ(rt->activeSceneIndex(), SceneIndex::menu);

  panel().Listen(A::FrontUp, false, 0);
  Press(Key::Q);
  EXPECT_EQ(logic().preferences().bindings().Of(A::FrontUp).keys[0], Key::Q);
  EXPECT_EQ(panel().SlotLabel(A::FrontUp, false, 0), "Q");
  EXPECT_EQ(StoredKeys("keysFrontUp") & 0xff, static_cast<int>(Key::Q) + 1) << "saved at once";

  panel().Listen(A::FrontUp, false, 0);
  Press(Key::S);
  Press(Key::S);  // the same clashing key again: the two actions swap
  EXPECT_EQ(logic().preferences().bindings().Of(A::FrontUp).keys[0], Key::S);
  EXPECT_EQ(logic().preferences().bindings().Of(A::BackDown).keys[0], Key::Q);

  panel().ResetToDefaults();
  EXPECT_TRUE(logic().preferences().bindings().IsDefault());
  EXPECT_EQ(StoredKeys("keysFrontUp") & 0xff, static_cast<int>(Key::Up) + 1);
  Press(Key::Escape);
  EXPECT_FALSE(panel().open()) << "with nothing waiting, Escape closes the panel";
  EXPECT_EQ(rt->activeSceneIndex(), SceneIndex::menu) << "and only the panel";
}

TEST_F(Panel, APadWalksThePanelAndRebindsAButton) {
  OpenMenu();
  Plug();
  panel().Open();
  Frames(1);
  // The first move shows where the focus is (the first key slot); two more reach the first pad slot.
  for (int i = 0; i < 3; ++i) Tap(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focused(), "Pad 0.0");
  Tap(0, SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(panel().listening());
  Tap(0, SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(logic().preferences().bindings().Of(A::FrontUp).buttons[0], host::PadButton::X);
  EXPECT_FALSE(panel().listening());
  Tap(0, SDL_CONTROLLER_BUTTON_A);  // again, and B cancels
  ASSERT_TRUE(panel().listening());
  EXPECT_NE(panel().message().find("or B to cancel"), std::string::npos) << panel().message();
  Tap(0, SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(panel().listening());
  EXPECT_EQ(logic().preferences().bindings().Of(A::FrontUp).buttons[0], host::PadButton::X);
  Tap(0, SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(panel().open());
}

TEST_F(Panel, OnAPhoneThePanelListsTheTouchesAndNoKey) {
  std::ofstream(dataDir / "progress.store") << "bogie-drift store 1\ni unlocked00 1\n";
  rt.reset();
  host::RuntimeDef def;
  def.dataDir = dataDir.string();
  def.screen = host::PhoneScreen(host::kPhones[0]);
  rt = MakeGameRuntime(def);
  rt->LoadSceneNow(SceneIndex::menu);
  Frames(1);
  panel().Open();
  Frames(1);
  std::string words;
  for (const auto& o : rt->objects())
    if (const host::Text* t = o->GetComponent<host::Text>(); t && o->activeInHierarchy()) words += t->text + "\n";
  EXPECT_NE(words.find("tap high on the right half"), std::string::npos) << words;
  for (const char* key : {"↑", "Space", "Esc", "R stick"}) EXPECT_EQ(words.find(key), std::string::npos) << key;
  EXPECT_EQ(rt->Find("Controls panel/Card/Key 0.0"), nullptr) << "touches are not rebound";
}

TEST_F(Panel, TheMenuIsDrivenToARunInAChosenTrainAndWorldWithThePadAlone) {
  OpenMenu();
  Plug();
  ASSERT_EQ(Focused(), "Start");
  // Left from START to the train arrows, A to take the next train.
  for (int i = 0; i < 6 && Focused() != "TrainUp"; ++i) Tap(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  ASSERT_EQ(Focused(), "TrainUp");
  Tap(0, SDL_CONTROLLER_BUTTON_A);
  Seconds(0.5f);
  EXPECT_EQ(rt->FindObjectOfType<MenuRails>()->train, 1);
  for (int i = 0; i < 6 && Focused() != "Start"; ++i) Tap(0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  ASSERT_EQ(Focused(), "Start");
  Tap(0, SDL_CONTROLLER_BUTTON_DPAD_UP);  // on the start sign Up picks the world
  Seconds(1);
  Tap(0, SDL_CONTROLLER_BUTTON_A);
  for (int f = 0; f < 900 && rt->activeSceneIndex() != SceneIndex::game; ++f) Frames(1);
  ASSERT_EQ(rt->activeSceneIndex(), SceneIndex::game);
  Frames(2);
  EXPECT_EQ(logic().clock().state(), Logic::GameState::Playing);
  EXPECT_EQ(logic().clock().mode(), Logic::Mode::Normal);
  EXPECT_EQ(logic().clock().selectedWorld(), 1);
}

}  // namespace
