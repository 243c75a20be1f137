// A run's end as one typed event: its listeners hear it once per run, by their place in the
// order (the sound, the game service, the banners, the HUD), whoever subscribed first.

#include <string>
#include <vector>

#include "Data/GPGSIds.h"
#include "FlowFixture.h"
#include "Host/Service/GameService.h"
#include "Scripts/Achievements.h"
#include "ScriptedGameClient.h"

namespace {

TEST(Signal, CallsByPlaceThenBySubscriptionAndOnlyThoseSubscribedWhenTheRaiseBegan) {
  Signal<int> signal;
  std::vector<std::string> heard;
  int late = -1;
  signal.Subscribe([&](const int& v) { heard.push_back("b" + std::to_string(v)); }, 2);
  const int gone = signal.Subscribe([&](const int& v) { heard.push_back("x" + std::to_string(v)); }, 1);
  signal.Subscribe([&](const int& v) { heard.push_back("a" + std::to_string(v)); }, 1);
  signal.Subscribe(
      [&](const int& v) {
        heard.push_back("first" + std::to_string(v));
        if (late < 0) late = signal.Subscribe([&](const int& w) { heard.push_back("late" + std::to_string(w)); }, 0);
      },
      0);
  signal.Unsubscribe(gone);
  signal.Unsubscribe(99);  // no such key
  signal.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first1", "a1", "b1"}));
  heard.clear();
  signal.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first2", "late2", "a2", "b2"})) << "the late one from the next raise on";
}

class RunEnd : public Flow {
 protected:
  ScriptedGameClient& Script() { return ScriptedGameClient::InstallOn(host::GameService::Of(*rt)); }
  std::vector<std::string> Scores(const ScriptedGameClient& c) const {
    std::vector<std::string> scores;
    for (const std::string& call : c.calls)
      if (call.rfind("score ", 0) == 0) scores.push_back(call);
    return scores;
  }
};

TEST_F(RunEnd, EachListenerHearsARunsEndOnceInItsPlaceWithTheCrashTakenIn) {
  Boot();
  ScriptedGameClient& client = Script();
  StartRun(0, 0);
  RunUntil(3);
  Logic& l = logic();
  l.clock().SetTime(3.25f);
  std::vector<std::string> heard;
  // Subscribed against the order, as a listener made later than another would.
  const RunEndListener places[] = {RunEndListener::Display, RunEndListener::Achievements, RunEndListener::Service,
                                   RunEndListener::Sound};
  for (const RunEndListener place : places)
    l.runEnded().Subscribe(
        [&, place](const RunEnded& end) {
          heard.push_back(std::to_string(static_cast<int>(place)));
          EXPECT_EQ(l.clock().state(), Logic::GameState::Lost) << "the clock took the crash first";
          EXPECT_EQ(l.progress().Record(0), end.record) << "and so did the progress";
          EXPECT_EQ(end.time, 3.25f);
          EXPECT_TRUE(end.best);
          EXPECT_FALSE(end.demo);
        },
        place);
  l.Lose();
  l.Lose();
  EXPECT_EQ(heard, (std::vector<std::string>{"0", "1", "2", "3"})) << "once each, by place";
  EXPECT_EQ(Scores(client), (std::vector<std::string>{std::string("score ") + GPGSIds::leaderboard_double_handcart + " 3250"}));
  EXPECT_EQ(Achievements::instance(*rt)->maxIt, 1) << "one banner";
  EXPECT_EQ(Achievements::instance(*rt)->descriptions[0], "New record!");
}

}  // namespace
