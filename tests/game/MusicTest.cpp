// The run music follows the train, and the beat follows the music's real playback position.

#include <cmath>

#include "FlowFixture.h"
#include "Host/Audio/AudioSource.h"
#include "Scripts/SoundHolder.h"

namespace {

class Music : public Flow {
 protected:
  host::AudioSource& camera() { return *logic().cameraAudio; }
};

TEST_F(Music, TheBeatFollowsThePlaybackPosition) {
  Boot();
  logic().progress().Unlock(1, 0);
  StartRun(0, 1);  // Normal: 120 beats per minute
  ASSERT_TRUE(logic().cameraAudio);
  EXPECT_EQ(camera().clip().name, "music120");
  ASSERT_TRUE(camera().isPlaying());
  // Walk the frames to the positions where the beat has known values.
  const std::pair<float, float> marks[] = {{0.25f, 1}, {0.5f, 0}, {0.75f, -1}, {1.25f, 1}};
  for (const auto& [at, want] : marks) {
    while (camera().time() < at - 1e-4f) Frames(1);
    ASSERT_NEAR(camera().time(), at, 1e-4f) << "the position moves 1/60 s a frame";
    EXPECT_NEAR(logic().GetMusicGroove(0), want, 1e-3f) << at;
  }
  // One half-wave a beat: over four seconds the beat changes sign eight times.
  int crossings = 0;
  float last = logic().GetMusicGroove(0);
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    const float g = logic().GetMusicGroove(0);
    crossings += (g < 0) != (last < 0);
    last = g;
  }
  EXPECT_EQ(crossings, 8);
}

TEST_F(Music, EachTrainHasItsTrackAndACrashPlaysTheLoseVariant) {
  const char* tracks[] = {"music100", "music120", "music140"};
  for (int train = 0; train < 3; ++train) {
    Boot();
    logic().progress().Unlock(train, 0);
    StartRun(0, train);
    EXPECT_EQ(camera().clip().name, tracks[train]);
    Frames(30);
    logic().Lose();
    EXPECT_TRUE(camera().isPlaying()) << "the lose variant plays on top of the stopped track";
    EXPECT_EQ(camera().clip().name, tracks[train]) << "the lose variant does not replace the clip";
  }
}

TEST_F(Music, AfterTheWinAHardRunInTheLastWorldPlaysTheFastTrack) {
  Boot();
  logic().progress().SetGameWon(true);
  logic().progress().Unlock(2, 0); logic().progress().Unlock(2, 3);
  StartRun(3, 2);
  EXPECT_EQ(camera().clip().name, "music160");
  EXPECT_TRUE(logic().musicFast);
}

TEST_F(Music, TheRailSwitchSoundPlaysOnceWhenAskedTwice) {
  Boot();
  // Sounds on the controller, as its template wires them.
  host::GameObject& holder = rt->CreateObject("Change", &Logic::Find(*rt)->transform());
  host::AudioSource& change = holder.AddComponent<host::AudioSource>();
  change.SetClip(host::AssetLibrary<host::AudioClip>::Get(*rt, "switch-click"));
  logic().changeAudio = &change;
  logic().PlayChangeRailSound();
  Frames(1);
  const int64_t position = change.timeSamples();
  logic().PlayChangeRailSound();
  EXPECT_EQ(change.timeSamples(), position) << "the second call found it playing and did not restart it";
}

}  // namespace
