// The player's bindings: rebinding with its clashes and reserved controls, the store and the form
// a replay keeps, and the texts that name them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "Host/Core/Log.h"
#include "Host/Core/PersistentStore.h"
#include "Scripts/Controls/Bindings.h"
#include "Scripts/Controls/ControlTexts.h"

namespace {

using host::Key;
using host::PadButton;
using A = PlayerAction;
using O = Bindings::Outcome;

// A default Bindings is changed through BindKey and BindButton, whose Outcome tells whether the
// control was bound, swapped or refused, and a refusal must leave the slots as they were. The
// later tests carry changed bindings through Save and Load and through Choices and FromChoices,
// and expect an equal object at the other end. The last one checks that prompts and hints follow a
// rebinding. Two actions may share a control only when they are never live together, which is why
// retrying can use a steering key.
TEST(Bindings, RebindingRefusesClashesAndReservedControlsAndSwapsOnlyWhenAsked) {
  struct Case {
    const char* what;
    A action;
    int slot;
    Key key;
    bool swap;
    O::Kind kind;
    // Names the action that already holds the control, for a clash or a swap; Count stands for
    // none.
    A other;
    Key frontUp0, backDown0;  // the two slots the cases touch, afterwards
  };
  const Case cases[] = {
      {"a free key", A::FrontUp, 0, Key::Q, false, O::Bound, A::Count, Key::Q, Key::S},
      {"the back bogie's down key", A::FrontUp, 0, Key::S, false, O::Clash, A::BackDown, Key::Up, Key::S},
      {"the same, swapped", A::FrontUp, 0, Key::S, true, O::Swapped, A::BackDown, Key::S, Key::Up},
      {"pause's Space while running", A::FrontUp, 0, Key::Space, false, O::Clash, A::Pause, Key::Up, Key::S},
      {"a steering key to retry: retrying is never steering", A::Retry, 0, Key::S, false, O::Bound, A::Count, Key::Up, Key::S},
      {"Escape cancels a rebinding", A::FrontUp, 0, Key::Escape, false, O::Reserved, A::Count, Key::Up, Key::S},
      {"F11 is the window's", A::FrontUp, 0, Key::F11, true, O::Reserved, A::Count, Key::Up, Key::S},
      {"leaving stays on Escape", A::Back, 0, Key::Q, false, O::Fixed, A::Count, Key::Up, Key::S},
      {"a slot the action has not", A::FrontUp, 2, Key::Q, false, O::Fixed, A::Count, Key::Up, Key::S},
      {"its own second key: the slots change places", A::FrontUp, 0, Key::I, false, O::Bound, A::Count, Key::I, Key::S},
  };
  for (const Case& c : cases) {
    // Every case gets fresh defaults, so a swap in one does not change what the next one clashes
    // with.
    Bindings b;
    const O o = b.BindKey(c.action, c.slot, c.key, c.swap);
    EXPECT_EQ(o.kind, c.kind) << c.what;
    EXPECT_EQ(o.other, c.other) << c.what;
    EXPECT_EQ(b.Of(A::FrontUp).keys[0], c.frontUp0) << c.what;
    EXPECT_EQ(b.Of(A::BackDown).keys[0], c.backDown0) << c.what;
  }
  Bindings b;
  b.BindKey(A::FrontUp, 0, Key::I);
  EXPECT_EQ(b.Of(A::FrontUp).keys[1], Key::Up) << "the key the slot had moves to the other slot";
  // Pad buttons follow the same rules; B cancels and Guide is the system's.
  EXPECT_EQ(b.BindButton(A::BackUp, 1, PadButton::Y).kind, O::Clash);
  EXPECT_EQ(b.BindButton(A::BackUp, 1, PadButton::B).kind, O::Reserved);
  EXPECT_EQ(b.BindButton(A::BackUp, 1, PadButton::X).kind, O::Bound);
  EXPECT_EQ(b.BindButton(A::Pause, 0, PadButton::A).kind, O::Clash) << "A steers the front bogie down in a run";
  EXPECT_EQ(b.BindButton(A::Retry, 0, PadButton::Start).kind, O::Bound) << "Start pauses only while running";
  // One call must undo the key change and the button changes alike.
  b.Reset();
  EXPECT_TRUE(b.IsDefault());
}

TEST(Bindings, TheStoreKeepsThemAndAnOldOrDamagedStoreGivesTheDefaults) {
  host::Log log;
  // The warnings provoked below stay off the console but are still recorded in the log's lines,
  // where they are counted.
  log.SetEcho(false);
  host::PersistentStore store("", log);
  Bindings none;
  none.Load(store, log);  // a store written before bindings existed
  EXPECT_TRUE(none.IsDefault());

  Bindings mine;
  // One key and one button are changed so that both halves of the stored form are tried.
  mine.BindKey(A::FrontUp, 0, Key::Q);
  mine.BindButton(A::Pause, 1, PadButton::Back);
  mine.Save(store);
  Bindings back;
  back.Load(store, log);
  EXPECT_EQ(back, mine);
  EXPECT_FALSE(store.HasKey("keysBack")) << "leaving is not rebound, so not stored";

  // Each damaged value leaves its action's controls on that device as they were.
  for (const int bad : {-1, 1 << 16, 200, static_cast<int>(Key::Escape) + 1}) {
    // The first slot is stored in the low byte as the key's number plus one, so the last value in
    // the list spells Escape, a real key but a reserved one. Each pass overwrites the value before
    // it, and the other actions' entries stay intact.
    store.SetInt("keysBackUp", bad);
    // A new object holds the defaults, so those are the keys that a rejected value must leave in
    // place.
    Bindings damaged;
    const size_t warnings = log.lines().size();
    damaged.Load(store, log);
    EXPECT_EQ(damaged.Of(A::BackUp).keys, Bindings().Of(A::BackUp).keys) << bad;
    EXPECT_EQ(damaged.Of(A::FrontUp).keys[0], Key::Q) << "the others still read";
    // Exactly one warning per damaged value. Stopping on a mismatch also keeps the next line from
    // reading the end of an empty log.
    ASSERT_EQ(log.lines().size(), warnings + 1) << bad;
    EXPECT_NE(log.lines().back().find("keysBackUp"), std::string::npos) << log.lines().back();
  }
}

// A store value as the store keeps it: a control a byte, each as its number + 1.
template <class Control>
int Stored(std::initializer_list<Control> slots) {
  int v = 0, shift = 0;
  for (const Control c : slots) v |= (static_cast<int>(c) + 1) << (8 * shift++);
  return v;
}

TEST(Bindings, AStoredSetThatBreaksTheMenusRulesGoesBackToTheDefaultsOnThatDevice) {
  struct Case {
    const char* what;
    std::map<std::string, int> stored;  ///< beside a rebound key and a rebound pad button, both sound
    bool keysKept, padKept;
    const char* says;  ///< part of the one warning; empty: none
  };
  const Case cases[] = {
      {"a key on two actions of the run", {{"keysBackDown", Stored({Key::Q, Key::D})}}, false, true,
       "Q does both Front bogie up and Back bogie down"},
      {"a pad button on two", {{"padPause", Stored({PadButton::Start, PadButton::Y})}}, true, false,
       "Y does both Front bogie up and Pause and resume"},
      {"an action without keys", {{"keysPause", 0}}, false, true, "Pause and resume has no key"},
      {"an action without pad buttons", {{"padRetry", 0}}, true, false, "Retry after a crash has no pad button"},
      // Retrying never happens while the train runs, so it may share a key with steering.
      {"a steering key to retry", {{"keysRetry", Stored({Key::D})}}, true, true, ""},
  };
  for (const Case& c : cases) {
    host::Log log;
    log.SetEcho(false);
    host::PersistentStore store("", log);
    Bindings sound;
    ASSERT_EQ(sound.BindKey(A::FrontUp, 0, Key::Q).kind, O::Bound);
    ASSERT_EQ(sound.BindButton(A::BackUp, 2, PadButton::X).kind, O::Bound);
    sound.Save(store);
    for (const auto& [key, value] : c.stored) store.SetInt(key, value);
    Bindings loaded;
    loaded.Load(store, log);
    const bool keysKept = loaded.Of(A::FrontUp).keys[0] == Key::Q, padKept = loaded.Of(A::BackUp).buttons[2] == PadButton::X;
    EXPECT_EQ(keysKept, c.keysKept) << c.what;
    EXPECT_EQ(padKept, c.padKept) << c.what;
    if (!keysKept) {
      EXPECT_EQ(loaded.Of(A::Pause).keys, Bindings().Of(A::Pause).keys) << c.what;
    }
    if (!padKept) {
      EXPECT_EQ(loaded.Of(A::Pause).buttons, Bindings().Of(A::Pause).buttons) << c.what;
    }
    EXPECT_EQ(loaded.BrokenRule(), "") << c.what;
    ASSERT_EQ(log.lines().size(), *c.says ? 1u : 0u) << c.what;
    if (*c.says) {
      EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << c.what << ": " << log.lines()[0];
    }
  }
}

TEST(Bindings, AReplayKeepsOnlyWhatDiffersAndReadsBackTheSame) {
  EXPECT_TRUE(Bindings().Choices().empty());
  Bindings mine;
  mine.BindKey(A::BackDown, 1, Key::Num7);
  mine.BindButton(A::FrontUp, 2, PadButton::X);
  const auto choices = mine.Choices();
  // One entry for the changed keys of BackDown and one for the changed buttons of FrontUp;
  // untouched actions add nothing.
  EXPECT_EQ(choices.size(), 2u);
  Bindings played;
  played.BindKey(A::FrontUp, 0, Key::Z);  // whatever the watching player has
  // The choices do not mention the keys of FrontUp, yet the Z bound above has to go. Reading them
  // must therefore start from the defaults and not from what the object held.
  played.FromChoices(choices);
  EXPECT_EQ(played, mine);
}

TEST(Bindings, TextsNameTheBoundControlsOfTheDevice) {
  Bindings b;
  EXPECT_EQ(RetryPrompt(b, ControlDevice::Keys), "SPACE TO RETRY");
  EXPECT_EQ(RetryPrompt(b, ControlDevice::Pad), "A TO RETRY");
  EXPECT_EQ(RetryPrompt(b, ControlDevice::Touch), "TAP TO RETRY");
  EXPECT_EQ(SteeringHint(b, ControlDevice::Keys), "Front bogie: ↑ up, ↓ down\nBack bogie: W up, S down");
  EXPECT_EQ(SteeringHint(b, ControlDevice::Pad),
            "Front bogie: R stick ↑ up, R stick ↓ down\nBack bogie: L stick ↑ up, L stick ↓ down");
  EXPECT_EQ(SteeringHint(b, ControlDevice::Touch).find("W"), std::string::npos) << "a phone names no key";
  b.BindKey(A::Retry, 0, Key::R);
  b.BindKey(A::FrontUp, 0, Key::Q);
  EXPECT_EQ(RetryPrompt(b, ControlDevice::Keys), "R TO RETRY");
  // The first 19 characters end just before the down key's name, so only the rebound part is
  // compared.
  EXPECT_EQ(SteeringHint(b, ControlDevice::Keys).substr(0, 19), "Front bogie: Q up, ");
  EXPECT_EQ(b.ControlsLabel(A::FrontUp, ControlDevice::Keys), "Q or I");
  EXPECT_EQ(b.ControlsLabel(A::BackDown, ControlDevice::Pad), "L stick ↓ or D-pad ↓ or LT");
}

}  // namespace
