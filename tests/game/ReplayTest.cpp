// Runs recorded as played, with uneven frame times and scripted steering, play again to the same
// end, bit for bit; a replay altered in one frame time or one input does not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Host/Core/ContentError.h"
#include "Host/Core/Random.h"
#include "Host/Core/ReplayPlayback.h"
#include "Host/Interface/Graphic.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Interface/Text.h"
#include "Host/Replay/ReplayWatch.h"
#include "Host/Service/GameService.h"
#include "Host/Service/LocalGameService.h"
#include "Scripts/Logic.h"
#include "Scripts/RunReplays.h"
#include "Scripts/SocialPlatforms.h"
#include "tests/support/GameRuntime.h"

namespace {

using Type = host::InputEvent::Type;

// Plays whole runs, takes the replay file the game leaves in dataDir, and plays it again in
// another runtime, expecting the same result. PlayRun produces the replay and Verify repeats it
// from the header and frames alone, after resetting process-wide state. The later tests go through
// the game's own watching, where the outer runtime lends its frames to a second one that shown()
// returns. Tests that plant or copy files do so before the next run, which reads or overwrites
// them.
host::InputEvent Press(Type type, host::Key key) {
  host::InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

// The id is always 0, so a down, a move and an up form one finger's gesture. x and y are fractions
// of the screen from the top left.
host::InputEvent Finger(Type type, float x, float y) {
  host::InputEvent e;
  e.type = type;
  e.id = 0;
  e.x = x;
  e.y = y;
  return e;
}

class Replays : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  Replays() {
    dataDir = std::filesystem::temp_directory_path() / ("bogie-replay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  ~Replays() override { std::filesystem::remove_all(dataDir); }

  /// Plays a run from the menu as a player on an uneven machine would: frame times anywhere from
  /// 1/240 to 1/20 s, the bogies steered by keys and a finger. Returns the replay the game kept.
  host::Replay PlayRun(int world, int train) {
    host::RuntimeDef def;
    def.dataDir = dataDir.string();
    def.seed = 7;
    auto rt = MakeGameRuntime(def);
    rt->LoadSceneNow(2);
    rt->Frame(1.0 / 60);
    Logic::Find(*rt)->StartLevel(world, train);
    rt->Frame(1.0 / 60);
    // Worlds 0 and 3 with trains 0 to 2 give seeds 1 to 3 and 10 to 12. The seed depends on
    // nothing else, so the same world and train get the same frame times and steering on each
    // call.
    host::Random machine(static_cast<uint64_t>(world * 3 + train + 1));
    const host::Key front[] = {host::Key::Up, host::Key::Down}, back[] = {host::Key::W, host::Key::S};
    // Frames average about 0.027 s, so 6000 of them allow for some 160 s of play.
    for (int frame = 0; frame < 6000 && !rt->lastRunResult(); ++frame) {
      // At frames 5, 65, 125 and so on both front keys are let go and one is pressed: Up at 5,
      // Down at 65, Up again at 125.
      if (frame % 60 == 5) {
        for (host::Key k : front) rt->QueueEvent(Press(Type::KeyUp, k));
        rt->QueueEvent(Press(Type::KeyDown, front[(frame / 60) % 2]));
      }
      // The back key goes down at frames 9, 50, 91 and is let go 21 frames later. The index has to
      // be 0 or 1, so Range must leave out its upper bound.
      if (frame % 41 == 9) rt->QueueEvent(Press(Type::KeyDown, back[machine.Range(0, 2)]));
      if (frame % 41 == 30) for (host::Key k : back) rt->QueueEvent(Press(Type::KeyUp, k));
      if (frame % 97 == 50) rt->QueueEvent(Finger(Type::TouchDown, 0.8f, machine.Value()));
      if (frame % 97 == 60) rt->QueueEvent(Finger(Type::TouchMove, 0.7f, machine.Value()));
      if (frame % 97 == 70) rt->QueueEvent(Finger(Type::TouchUp, 0, 0));
      rt->Frame(machine.Range(1.0f / 240, 1.0f / 20));
    }
    // A run that outlasts the loop is ended by quitting, so it too has a result and a replay file.
    if (!rt->lastRunResult()) rt->NotifyQuit();
    EXPECT_TRUE(rt->lastRunResult());
    // Read while the runtime is still alive, so the file must be complete as soon as the run has
    // its result.
    std::ifstream in(dataDir / kLastRunReplay, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return host::DecodeReplay(bytes.str(), kLastRunReplay);
  }

  /// The end of the replayed run in a fresh game, or nothing when it did not end.
  static std::optional<host::ReplayResult> Verify(const host::Replay& replay) {
    auto rt = MakeGameRuntime(host::ReplayRuntimeDef(replay.header));
    return host::PlayReplay(*rt, replay);
  }

  std::filesystem::path dataDir;
};

TEST_P(Replays, PlayAgainToTheSameEndAndNotWhenAltered) {
  const auto [world, train] = GetParam();
  const host::Replay replay = PlayRun(world, train);
  EXPECT_EQ(replay.header.launch.at("train"), train);
  EXPECT_EQ(replay.header.launch.at("world"), world);
  // Makes sure that the run is long enough for an alteration in its middle to mean something.
  ASSERT_GT(replay.frames.size(), 60u);
  ASSERT_FALSE(replay.result.cause.empty());

  const auto again = Verify(replay);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->cause, replay.result.cause);
  // Exact equality is intended; a small tolerance would hide the drift this test looks for.
  EXPECT_EQ(again->time, replay.result.time);
  // Comparing the bits is stricter than ==, which takes 0.0 and -0.0 for the same.
  EXPECT_EQ(std::bit_cast<uint32_t>(again->x), std::bit_cast<uint32_t>(replay.result.x));
  EXPECT_EQ(std::bit_cast<uint32_t>(again->y), std::bit_cast<uint32_t>(replay.result.y));
  EXPECT_TRUE(host::SameResult(*again, replay.result)) << host::DescribeResult(*again);

  host::Replay slower = replay;
  // Four milliseconds in the middle frame shift everything that follows.
  slower.frames[slower.frames.size() / 2].seconds += 0.004;
  const auto timed = Verify(slower);
  // An altered run that never ends also counts as different.
  EXPECT_FALSE(timed && host::SameResult(*timed, replay.result)) << "one frame time altered";

  // The front bogie steered the other way at one turn: many turns change nothing (no junction
  // passes while the key is held), so the turns are tried in order until one tells.
  host::Replay steered = replay;
  // The pointers lead into the frames of steered, so its vectors must not grow or be replaced
  // while they are in use.
  std::vector<host::InputEvent*> turns;
  for (host::ReplayFrame& f : steered.frames)
    for (host::InputEvent& e : f.events)
      if (e.type == Type::KeyDown && (e.key == host::Key::Up || e.key == host::Key::Down)) turns.push_back(&e);
  bool told = false;
  // Each try plays a whole run again, so at most twelve are made, stopping at the first that
  // tells.
  for (size_t i = 0; i < turns.size() && i < 12 && !told; ++i) {
    host::InputEvent& turn = *turns[i];
    const host::Key played = turn.key;
    turn.key = played == host::Key::Up ? host::Key::Down : host::Key::Up;
    const auto input = Verify(steered);
    told = !input || !host::SameResult(*input, replay.result);
    // Put back so that each try differs from the recording in one key only.
    turn.key = played;
  }
  EXPECT_TRUE(told) << "no single altered turn changed the end";
}

TEST_F(Replays, ABestTimeIsKeptWithItsReplayBesideEntriesThatHaveNone) {
  const std::string board = SocialPlatforms::leaderboards[1];
  {
    std::ofstream old(dataDir / "game-service.data");
    // Planted before the run, so the game loads it and adds the new score beside it.
    old << "score " << board << " 500 1700000000\n";  // a best time from before replays
  }
  const host::Replay replay = PlayRun(0, 1);
  // ScoreOf may give no score, in which case value() throws and the test fails here.
  const int64_t score = SocialPlatforms::ScoreOf(replay.result.time).value();
  ASSERT_GT(score, 500) << "the run beats the old best";

  host::RuntimeDef def;
  def.dataDir = dataDir.string();
  // A new runtime on the same folder, so the scores and the link to the replay come from disk.
  auto rt = MakeGameRuntime(def);
  auto& local = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  const auto scores = local.Scores(board);
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].value, score);
  EXPECT_EQ(scores[1].value, 500);
  EXPECT_EQ(local.ReplayOf(board, 500), "") << "the old entry has no replay and still loads";
  const std::string kept = local.ReplayOf(board, score);
  ASSERT_FALSE(kept.empty());
  // Loads the replay kept for the score, not the last-run file, to show that it is complete in
  // itself.
  const auto again = Verify(host::LoadReplay(kept));
  ASSERT_TRUE(again);
  EXPECT_TRUE(host::SameResult(*again, replay.result)) << host::DescribeResult(*again);
}

TEST_F(Replays, ARunSlowedDownInItsHeaderIsNoReplayOfThisBuild) {
  // The run played at half speed from its start, kept with the end its slowed clock gives: it
  // would play again to that end, and so pass as a run of this build.
  host::Replay slowed = PlayRun(0, 1);
  slowed.header.clock.timeScale = 0.5f;
  const auto end = Verify(slowed);
  ASSERT_TRUE(end);
  slowed.result = *end;
  try {
    host::DecodeReplay(host::EncodeReplay(slowed), "slowed.replay");
    FAIL() << "a slowed run reads as a replay of this build";
  } catch (const host::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("the time scale 0.5 is not the 1 of this build"), std::string::npos) << e.what();
  }
}

// Starts a run from the menu, pauses it after a second with Escape and leaves it for the menu
// with Escape half a second later, then plays on to `frames` frames of the run.
void LeaveARunFromThePause(host::Runtime& rt, int frames) {
  rt.LoadSceneNow(2);
  rt.Frame(1.0 / 60);
  Logic::Find(rt)->StartLevel(0, 1);
  for (int frame = 0; frame < frames; ++frame) {
    if (frame == 60 || frame == 90) rt.QueueEvent(Press(Type::KeyDown, host::Key::Escape));
    if (frame == 61 || frame == 91) rt.QueueEvent(Press(Type::KeyUp, host::Key::Escape));
    rt.Frame(1.0 / 60);
  }
}

TEST_F(Replays, ARunStartedAfterAPausedRunWasLeftKeepsTheGamesOwnClock) {
  // The pause stops the clock; the run after the one left from the pause starts at the game's
  // own pace, and its replay reads and verifies.
  host::RuntimeDef def;
  def.dataDir = dataDir.string();
  def.seed = 5;
  {
    auto rt = MakeGameRuntime(def);
    LeaveARunFromThePause(*rt, 200);
    ASSERT_EQ(rt->activeSceneIndex(), 2) << "the paused run was left for the menu";
    EXPECT_EQ(rt->time().timeScale(), 1.0f);
    Logic::Find(*rt)->StartLevel(0, 1);
    for (int frame = 0; frame < 6000 && !rt->lastRunResult(); ++frame) rt->Frame(1.0 / 60);
    ASSERT_TRUE(rt->lastRunResult());
  }
  const host::Replay replay = host::LoadReplay((dataDir / kLastRunReplay).string());
  EXPECT_EQ(replay.header.clock.timeScale, 1.0f);
  const auto again = Verify(replay);
  ASSERT_TRUE(again);
  EXPECT_TRUE(host::SameResult(*again, replay.result)) << host::DescribeResult(*again);
}

TEST_F(Replays, ARunLeftFromThePauseIsKeptAsAQuitAndVerifies) {
  // Left for the menu from the pause, a run ends as a quit: its time counts, so the leaderboard
  // may list it, and its replay is kept as every run's is, to verify and to watch from there.
  host::RuntimeDef def;
  def.dataDir = dataDir.string();
  def.seed = 5;
  auto rt = MakeGameRuntime(def);
  LeaveARunFromThePause(*rt, 120);
  ASSERT_TRUE(rt->lastRunResult());
  EXPECT_EQ(rt->lastRunResult()->cause, "quit");
  const host::Replay kept = host::LoadReplay((dataDir / kLastRunReplay).string());
  EXPECT_EQ(kept.result.cause, "quit");
  const auto again = Verify(kept);
  ASSERT_TRUE(again);
  EXPECT_TRUE(host::SameResult(*again, kept.result)) << host::DescribeResult(*again);
  auto& local = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  const std::string board = SocialPlatforms::leaderboards[1];
  ASSERT_EQ(local.Scores(board).size(), 1u);
  EXPECT_FALSE(local.ReplayOf(board, local.Scores(board)[0].value).empty()) << "no WATCH for the quit run's best time";
}

// Counts only texts on objects active in the scene, so what a hidden screen holds is left out.
int CountTexts(host::Runtime& rt, const std::string& text) {
  int n = 0;
  for (const auto& o : rt.objects())
    if (const auto* t = o->GetComponent<host::Text>(); t && o->activeInHierarchy() && t->text == text) ++n;
  return n;
}

TEST_F(Replays, ABestRunIsWatchedFromItsLeaderboardToTheSameCrashAndTheScreenComesBack) {
  const std::string board = SocialPlatforms::leaderboards[1];
  {
    std::ofstream old(dataDir / "game-service.data");
    old << "score " << board << " 500 1700000000\n";  // a best time from before replays
  }
  const host::Replay best = PlayRun(0, 1);
  // The raw bytes after the run and before any watching, compared at the end of the test.
  const std::string progress = [&] {
    std::ifstream in(dataDir / "progress.store");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();

  host::RuntimeDef def;
  def.dataDir = dataDir.string();
  auto rt = MakeGameRuntime(def);
  rt->LoadSceneNow(2);
  for (int i = 0; i < 5; ++i) rt->Frame(1.0 / 60);  // signed in
  auto& local = dynamic_cast<host::LocalGameService&>(host::GameService::Of(*rt).client());
  Logic::Find(*rt)->gameObject().GetComponent<SocialPlatforms>()->ShowLeaderBoard(1);
  rt->Frame(1.0 / 60);
  ASSERT_EQ(local.openScreen(), host::LocalGameService::Screen::Leaderboard);
  ASSERT_EQ(local.view().watchButtons().size(), 1u) << "only the new best has a replay";
  EXPECT_EQ(CountTexts(*rt, "WATCH"), 1);
  EXPECT_EQ(CountTexts(*rt, "no replay"), 1) << "the old entry says it has none";

  // Watched by a click on its button, by Return, and by a tap on a phone-sized press alike: each
  // plays to the recorded crash at the recorded clock, and the screen is there again afterwards.
  const host::PixelRect button = local.view().watchButtons()[0]->gameObject().GetComponent<host::RectTransform>()->ScreenRect();
  // ScreenRect is in pixels from the bottom, while input is in fractions from the top, so y is
  // turned over: a centre a quarter of the way up becomes 0.75.
  const float x = (button.x + button.width / 2) / static_cast<float>(rt->screen().width);
  const float y = 1 - (button.y + button.height / 2) / static_cast<float>(rt->screen().height);
  struct Way {
    const char* what;
    std::vector<host::InputEvent> press;
  };
  // The releases carry the position 0, 0 and not the button's, so they cannot count as a second
  // press on it.
  host::InputEvent down = Finger(Type::PointerDown, x, y), up = Finger(Type::PointerUp, 0, 0);
  const Way ways[] = {{"a click", {down}}, {"Return", {Press(Type::KeyDown, host::Key::Return)}},
                      {"a tap", {Finger(Type::TouchDown, x, y)}}};
  for (const Way& way : ways) {
    for (const host::InputEvent& e : way.press) rt->QueueEvent(e);
    rt->Frame(1.0 / 60);
    // The release of the same kind as the press goes in only after the frame that handled the
    // press, and is handled while the replay is already being watched.
    rt->QueueEvent(way.press[0].type == Type::TouchDown ? Finger(Type::TouchUp, 0, 0)
                   : way.press[0].type == Type::KeyDown  ? Press(Type::KeyUp, host::Key::Return)
                                                         : up);
    // The press alone starts the watching, with the replay kept for the best score.
    ASSERT_EQ(local.view().watched(), local.ReplayOf(board, SocialPlatforms::ScoreOf(best.result.time).value())) << way.what;
    int frames = 0;
    std::optional<host::ReplayResult> seen;
    for (; rt->framesLent() && frames < 20000; ++frames) {
      rt->Frame(1.0 / 60);
      // The first result is kept, because shown() goes back to the outer runtime when the replay
      // is over.
      if (!seen && rt->shown().lastRunResult()) seen = rt->shown().lastRunResult();
    }
    ASSERT_TRUE(seen) << way.what << ": the watched run never ended";
    EXPECT_TRUE(host::SameResult(*seen, best.result)) << way.what << ": " << host::DescribeResult(*seen);
    rt->Frame(1.0 / 60);
    EXPECT_EQ(local.openScreen(), host::LocalGameService::Screen::Leaderboard) << way.what;
    EXPECT_EQ(rt->activeSceneIndex(), 2) << way.what;
  }

  // Escape leaves the replay at once, and only the replay.
  rt->QueueEvent(Press(Type::KeyDown, host::Key::Return));
  rt->Frame(1.0 / 60);
  for (int i = 0; i < 30; ++i) rt->Frame(1.0 / 60);
  // Without this, a replay that never started would pass the Escape check below.
  ASSERT_TRUE(rt->framesLent());
  rt->QueueEvent(Press(Type::KeyDown, host::Key::Escape));
  rt->Frame(1.0 / 60);
  rt->Frame(1.0 / 60);
  EXPECT_FALSE(rt->framesLent());
  EXPECT_EQ(local.openScreen(), host::LocalGameService::Screen::Leaderboard);

  // Watching changed nothing the player keeps.
  EXPECT_EQ(local.Scores(board).size(), 2u);
  // The runtime is closed before the file is read, so anything it saves on the way out is compared
  // too.
  rt.reset();
  std::ifstream in(dataDir / "progress.store");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), progress);
}

TEST_F(Replays, AWatchedRunShowsTheBannersItsPlayerSawAndOnlyThose) {
  const host::Replay first = PlayRun(0, 0);
  // Copied now because the next run overwrites the last-run file.
  std::filesystem::copy_file(dataDir / kLastRunReplay, dataDir / "first.replay");
  const host::Replay again = PlayRun(0, 0);  // the same run, which no longer beats the best
  ASSERT_TRUE(host::SameResult(first.result, again.result));
  // The launch values are integers, so the record travels as the bits of a float and is turned
  // back here.
  EXPECT_EQ(std::bit_cast<float>(first.header.launch.at("record")), -1.0f);
  // The second run starts with the first one's time as its record. It ends at exactly that time,
  // and an equal time is no new record.
  EXPECT_EQ(std::bit_cast<float>(again.header.launch.at("record")), first.result.time);
  EXPECT_NE(again.header.launch.at("unlocked"), first.header.launch.at("unlocked")) << "the first run reached the town";
  for (const auto& [file, record] : {std::pair{dataDir / "first.replay", true}, std::pair{dataDir / kLastRunReplay, false}}) {
    auto game = MakeGameRuntime({});
    std::string error;
    ASSERT_TRUE(host::WatchReplay(*game, file.string(), {}, error)) << error;
    bool shown = false;
    // The first frame runs in any case, so the loop does not depend on the frames being lent
    // before it.
    for (int frame = 0; frame < 20000 && (frame == 0 || game->framesLent()); ++frame) {
      game->Frame(1.0 / 60);
      // The banner need only appear in one frame, so once seen it stays noted.
      shown = shown || CountTexts(game->shown(), "New record!") > 0;
    }
    EXPECT_EQ(shown, record) << file;
  }
}

// A press at the middle of a control, as fractions of the screen from the top left.
void Click(host::Runtime& rt, const std::string& control) {
  const host::GameObject* o = rt.Find(control);
  // A failed ASSERT leaves only this function, and the calling test goes on without the click.
  ASSERT_TRUE(o) << control;
  const host::PixelRect r = o->GetComponent<host::RectTransform>()->ScreenRect();
  rt.QueueEvent(Finger(Type::PointerDown, (r.x + r.width / 2) / static_cast<float>(rt.screen().width),
                       1 - (r.y + r.height / 2) / static_cast<float>(rt.screen().height)));
}

TEST_F(Replays, AWatchedRunHidesTheControlsOnlyItsPlayerCouldPressWhichStillTakeTheirPresses) {
  // Paused by a click on the run's pause button, resumed by one on RESUME, then left to crash.
  host::RuntimeDef def;
  def.dataDir = dataDir.string();
  def.seed = 11;
  {
    auto rt = MakeGameRuntime(def);
    rt->LoadSceneNow(2);
    rt->Frame(1.0 / 60);
    Logic::Find(*rt)->StartLevel(0, 1);
    rt->Frame(1.0 / 60);
    // The pause lasts from frame 30 to 90 and is recorded like the rest. Each click is released
    // one frame later, at 31 and 91.
    for (int frame = 0; frame < 6000 && !rt->lastRunResult(); ++frame) {
      if (frame == 30) Click(*rt, "HUD/Safe Area/Pause Button");
      if (frame == 90) Click(*rt, "HUD/Pause/Resume");
      if (frame == 31 || frame == 91) rt->QueueEvent(Finger(Type::PointerUp, 0, 0));
      rt->Frame(1.0 / 60);
    }
    ASSERT_TRUE(rt->lastRunResult());
  }
  const host::Replay replay = host::LoadReplay((dataDir / kLastRunReplay).string());

  // What was seen in at least one frame of a run; look only ever switches these on.
  struct Seen {
    bool pauseButton = false, pauseChoices = false, recordedPause = false, prompt = false, retryPanel = false;
    std::optional<host::ReplayResult> end;
  };
  const auto look = [](host::Runtime& rt, Seen& seen) {
    // True if at least one graphic in the object or below it is enabled. An object that does not
    // exist is not drawn.
    const auto drawn = [](const host::GameObject* o) {
      if (!o) return false;
      for (const host::Graphic* g : o->GetComponentsInChildren<host::Graphic>())
        if (g->enabled()) return true;
      return false;
    };
    if (const host::GameObject* b = rt.Find("HUD/Safe Area/Pause Button"))
      seen.pauseButton = seen.pauseButton || b->GetComponent<host::Image>()->enabled();
    // The pause panel's existence is noted apart from its being drawn: it shows that the recorded
    // click worked even when nothing is visible.
    seen.recordedPause = seen.recordedPause || rt.Find("HUD/Pause");
    seen.pauseChoices = seen.pauseChoices || drawn(rt.Find("HUD/Pause/Resume")) || drawn(rt.Find("HUD/Pause/Menu"));
    seen.prompt = seen.prompt || rt.Find("HUD/Safe Area/Clock")->GetComponent<host::Text>()->text.find("RETRY") != std::string::npos;
    seen.retryPanel = seen.retryPanel || rt.Find("HUD/Safe Area/RetryPanel");
    if (!seen.end) seen.end = rt.lastRunResult();
  };

  // Checked, the run shows its controls as its player saw them.
  Seen checked;
  {
    auto rt = MakeGameRuntime(host::ReplayRuntimeDef(replay.header));
    host::StartReplay(*rt, replay);
    for (const host::ReplayFrame& f : replay.frames) {
      // A frame's events are queued before it runs, the order in which they took effect when
      // recorded.
      for (const host::InputEvent& e : f.events) rt->QueueEvent(e);
      rt->Frame(f.seconds);
      look(*rt, checked);
    }
    // The recording stops with the run, so extra frames give the retry prompt and panel time to
    // appear.
    for (int i = 0; i < 30; ++i) {
      rt->Frame(1.0 / 60);
      look(*rt, checked);
    }
  }
  // Watched, none of them is drawn, yet the recorded clicks pause and resume the run all the same.
  Seen watched;
  {
    auto game = MakeGameRuntime({});
    std::string error;
    ASSERT_TRUE(host::WatchReplay(*game, (dataDir / kLastRunReplay).string(), {}, error)) << error;
    // shown() is another runtime while the replay plays and the game itself once it is over, which
    // ends the loop.
    for (int frame = 0; frame < 20000 && &game->shown() != game.get(); ++frame) {
      game->Frame(1.0 / 60);
      // Asked again after the frame, which may have been the one that ended the watching.
      if (&game->shown() != game.get()) look(game->shown(), watched);
    }
  }
  for (const auto& [what, seen, shown] : {std::tuple{"checked", checked, true}, std::tuple{"watched", watched, false}}) {
    ASSERT_TRUE(seen.end) << what;
    EXPECT_TRUE(host::SameResult(*seen.end, replay.result)) << what << ": " << host::DescribeResult(*seen.end);
    // Expected in both ways of playing, unlike the four below, which must be seen when checked and
    // never when watched.
    EXPECT_TRUE(seen.recordedPause) << what;
    EXPECT_EQ(seen.pauseButton, shown) << what;
    EXPECT_EQ(seen.pauseChoices, shown) << what;
    EXPECT_EQ(seen.prompt, shown) << what;
    EXPECT_EQ(seen.retryPanel, shown) << what;
  }
}

// Two worlds and three trains make six runs of the TEST_P test.
INSTANTIATE_TEST_SUITE_P(EveryTrainInWorldsZeroAndThree, Replays,
                         ::testing::Combine(::testing::Values(0, 3), ::testing::Values(0, 1, 2)));

}  // namespace
