// The player's bindings in the game: a rebound key steers a run, they survive a restart of the
// program, and a store from before bindings plays with the defaults and keeps its progress.

#include <fstream>

#include "Host/Core/PersistentStore.h"
#include "Host/Core/Replay.h"
#include "Host/Core/ReplayPlayback.h"
#include "Scripts/RunReplays.h"
#include "tests/pad/PadFixture.h"

namespace {

using host::Key;

// Queues one key change, which the game sees when a later frame runs. The key stays down until a
// second call with false, so each test lets go of what it holds.
void Hold(host::Runtime& rt, Key k, bool down) {
  host::InputEvent e;
  e.type = down ? host::InputEvent::Type::KeyDown : host::InputEvent::Type::KeyUp;
  e.key = k;
  rt.QueueEvent(e);
}

TEST_F(PadGame, AReboundKeySteersTheRunAndTheKeyItReplacedNoLonger) {
  BootRun();
  ASSERT_EQ(logic().preferences().bindings().BindKey(PlayerAction::FrontUp, 0, Key::Q).kind, Bindings::Outcome::Bound);
  ASSERT_EQ(logic().preferences().bindings().BindKey(PlayerAction::FrontUp, 0, Key::S).kind, Bindings::Outcome::Clash)
      << "the back bogie's down key is refused";
  EXPECT_EQ(logic().preferences().bindings().Of(PlayerAction::FrontUp).keys[0], Key::Q);
  Frames(30);
  Hold(*rt, Key::Up, true);
  Frames(2);
  EXPECT_EQ(Control::requests(*rt).frontState, 0) << "Up was rebound away";
  Hold(*rt, Key::Up, false);
  Hold(*rt, Key::Q, true);
  Frames(2);
  EXPECT_EQ(Control::requests(*rt).frontState, 1);
  Hold(*rt, Key::Q, false);
  Hold(*rt, Key::I, true);
  Frames(2);
  EXPECT_EQ(Control::requests(*rt).frontState, 1) << "the other key of the action stays";
  Hold(*rt, Key::I, false);
  Frames(1);
  EXPECT_EQ(Control::requests(*rt).frontState, 0);
}

TEST_F(PadGame, TheBindingsSurviveARestartOfTheProgram) {
  Boot(SceneIndex::menu);
  logic().preferences().bindings().BindKey(PlayerAction::BackDown, 1, Key::Num2);
  logic().preferences().bindings().BindButton(PlayerAction::Pause, 1, host::PadButton::Back);
  const Bindings chosen = logic().preferences().bindings();
  rt->NotifyQuit();  // the game saves as it quits
  Boot(SceneIndex::menu);
  EXPECT_EQ(logic().preferences().bindings(), chosen);
  logic().preferences().bindings().Reset();
  logic().SavePrefs();
  Boot(SceneIndex::menu);
  EXPECT_TRUE(logic().preferences().bindings().IsDefault()) << "and so does a reset to the defaults";
}

TEST_F(PadGame, AStoreFromBeforeBindingsPlaysWithTheDefaultsAndKeepsItsProgress) {
  std::ofstream(dataDir / "progress.store") << "bogie-drift store 1\n"
                                               "i musicOn 0\ni soundOn 1\ni guiOn 1\ni record 0\n"
                                               "f record0 12.5\nf record1 -1\nf record2 -1\n"
                                               "i unlocked00 1\ni unlocked01 1\ni unlocked10 1\ni gameWon 0\n";
  Boot(SceneIndex::menu);
  EXPECT_TRUE(logic().preferences().bindings().IsDefault());
  EXPECT_FALSE(logic().preferences().On(Preference::Music));
  EXPECT_FLOAT_EQ(logic().progress().Record(0), 12.5f);
  EXPECT_TRUE(logic().progress().Unlocked(1, 0));
  rt->NotifyQuit();
  host::PersistentStore stored(dataDir.string() + "/progress.store", rt->log());
  EXPECT_EQ(stored.GetInt("musicOn"), 0) << "the old keys keep their meaning";
  EXPECT_FLOAT_EQ(stored.GetFloat("record0"), 12.5f);
  EXPECT_TRUE(stored.HasKey("keysFrontUp")) << "the bindings are written beside them";
}

}  // namespace

TEST_F(PadGame, ARunOnReboundKeysAndAPadPlaysBackTheSameAnywhere) {
  Boot(SceneIndex::menu);
  logic().preferences().bindings().BindKey(PlayerAction::FrontUp, 0, Key::Q);
  logic().preferences().bindings().BindKey(PlayerAction::FrontDown, 0, Key::Z);
  logic().StartLevel(0, 1);
  Frames(2);
  host::InputEvent pad;
  pad.type = host::InputEvent::Type::PadAxisMoved;
  pad.axis = host::PadAxis::LeftY;
  for (int frame = 0; frame < 6000 && !rt->lastRunResult(); ++frame) {
    if (frame % 60 == 5) {
      Hold(*rt, Key::Q, false);
      Hold(*rt, Key::Z, false);
      Hold(*rt, (frame / 60) % 2 ? Key::Q : Key::Z, true);
    }
    if (frame % 45 == 10 || frame % 45 == 30) {
      pad.value = frame % 45 == 10 ? ((frame / 45) % 2 ? -0.9f : 0.9f) : 0.0f;
      rt->QueueEvent(pad);
    }
    rt->Frame(1.0 / 60);
  }
  ASSERT_TRUE(rt->lastRunResult());
  const host::ReplayResult played = *rt->lastRunResult();
  rt.reset();
  const host::Replay replay = host::LoadReplay((dataDir / kLastRunReplay).string());
  EXPECT_EQ(replay.header.launch.count("keysFrontUp"), 1u);
  EXPECT_EQ(replay.header.launch.count("padBackUp"), 0u) << "only what differs from the defaults";

  auto verify = [](const host::Replay& r) {
    auto watcher = MakeGameRuntime(host::ReplayRuntimeDef(r.header));
    return host::PlayReplay(*watcher, r);
  };
  const auto again = verify(replay);
  ASSERT_TRUE(again);
  EXPECT_TRUE(host::SameResult(*again, played)) << host::DescribeResult(*again) << " vs " << host::DescribeResult(played);
  host::Replay defaults = replay;
  std::erase_if(defaults.header.launch, [](const auto& c) { return c.first.rfind("keys", 0) == 0; });
  const auto other = verify(defaults);
  EXPECT_FALSE(other && host::SameResult(*other, played)) << "on the default keys Q and Z steer nothing";
}
