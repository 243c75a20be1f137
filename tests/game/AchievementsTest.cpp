// The achievement list and its banners: what is shown, in which order, for how long.

#include "FlowFixture.h"
#include "Host/Interface/Text.h"

namespace {

class Banners : public Flow {
 protected:
  void SetUp() override { Boot(); }
  Achievements& a() { return *Achievements::instance(*rt); }
  std::string Shown(const char* which) { return rt->Find(std::string("Banners/") + which)->GetComponent<host::Text>()->text; }
};

TEST_F(Banners, ANewWorldShowsItsTitleAndBothDialogueLines) {
  EXPECT_TRUE(a().Unlock(1));
  Frames(1);
  EXPECT_EQ(Shown("Title"), "The town");
  EXPECT_EQ(Shown("Line1"), "- That's the sound of the men..");
  EXPECT_EQ(Shown("Line2"), "- Working on the train");
  EXPECT_EQ(Shown("Description"), "");
}

TEST_F(Banners, AWorldReachedAgainReplaysOnlyTheDialogue) {
  a().Unlock(1);
  Frames(1);
  EXPECT_FALSE(a().Unlock(1));
  EXPECT_TRUE(a().Unlock(4)) << "the second train was locked: unlocking it is new";
  EXPECT_FALSE(a().Unlock(4)) << "a train unlocked again queues nothing";
  EXPECT_EQ(a().maxIt, 3) << "the world replay and the train's first unlock are queued, the repeat is not";
}

TEST_F(Banners, MessagesFollowOneAnotherFiveSecondsApart) {
  a().Unlock(2);
  a().QueueMessage("73 s!", "New record!");
  Frames(1);
  EXPECT_EQ(Shown("Title"), "Sea side");
  Frames(60 * 4);
  EXPECT_EQ(Shown("Title"), "Sea side");
  // 1 + 240 frames are about 4.02 s, still the first message; these 62 more make 303 frames, about
  // 5.05 s, just past the change.
  Frames(60 * 1 + 2);
  EXPECT_EQ(Shown("Title"), "73 s!");
  EXPECT_EQ(Shown("Description"), "New record!");
  EXPECT_EQ(Shown("Line1"), "- If you were the moon..") << "the dialogue lines keep the last dialogue";
  // The countdown stands still in the pause.
  rt->time().SetTimeScale(0);
  const float left = a().time;
  // Ten seconds' worth of frames, twice a message's showing time.
  Frames(600);
  EXPECT_EQ(a().time, left);
}

TEST_F(Banners, AFullRingHidesTheWaitingMessages) {
  for (int i = 0; i < 4; ++i) a().QueueMessage("m" + std::to_string(i), "d");
  // Equal indices mean an empty queue, so a fourth entry brings maxIt back round to currentIt.
  EXPECT_EQ(a().currentIt, a().maxIt);
  Frames(2);
  EXPECT_EQ(Shown("Title"), "") << "four queued at once wrap the ring: nothing waits";
}

TEST_F(Banners, ADebugResetRefreshesTheListWithoutShowingAnything) {
  Logic& l = logic();
  l.DebugResetAchievements();  // everything unlocked
  for (const auto& e : a().achievements) EXPECT_EQ(e.unlocked, &e != &a().achievements[12]) << e.title;
  EXPECT_FALSE(a().Unlock(5));
  l.DebugResetAchievements();  // everything reset
  EXPECT_TRUE(a().achievements[0].unlocked);
  EXPECT_FALSE(a().achievements[5].unlocked);
  for (int t = 0; t < 3; ++t) EXPECT_EQ(l.progress().Record(t), -1.0f) << "train " << t;
  EXPECT_EQ(a().maxIt, 1) << "only the replayed dialogue of Unlock(5) was queued";
}

}  // namespace
