// The mixer as the game and the device see it: exact positions, one-shots, stop, groups, ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "Host/Audio/AudioLibrary.h"
#include "Host/Audio/AudioMixer.h"
#include "Host/Audio/NullAudioDevice.h"
#include "Host/Audio/SongRenderer.h"

namespace host {
namespace {

// A clip whose every frame is (left, right), so a mix is easy to predict.
std::shared_ptr<AudioClip> Constant(int64_t frames, float left, float right) {
  // Samples are interleaved: frame i has its left value at 2 * i and its right value at 2 * i + 1.
  // Three frames of (0.5, 0.25) become six samples.
  std::vector<float> samples;
  for (int64_t i = 0; i < frames; ++i) {
    samples.push_back(left);
    samples.push_back(right);
  }
  return AudioClip::FromSamples("constant", std::move(samples));
}

std::vector<float> Render(AudioMixer& mixer, int frames) {
  // The buffer starts at -99, far outside any expected mix, so a sample the mixer fails to write
  // shows up in the comparisons.
  std::vector<float> out(static_cast<size_t>(frames) * kAudioChannels, -99.0f);
  mixer.Render(out.data(), frames);
  return out;
}

// Gives each test a new mixer with one source and no device thread. Time stands still until the
// test calls Render or advances a device itself, so what is read between two calls is exact.
class MixerTest : public ::testing::Test {
 protected:
  // These sums are read frame by frame; the limiter's look-ahead would only delay them.
  AudioMixer mixer{{.limiter = {.lookAheadFrames = 0}}};
  // Must stay below `mixer`: members are initialised in the order of their declaration, and this
  // one calls it.
  SourceId source = mixer.CreateSource();
};

TEST_F(MixerTest, PositionAdvancesExactlyWithTheFramesPlayed) {
  mixer.SetClip(source, Constant(100000, 0.1f, 0.1f));
  mixer.SetLoop(source, true);
  mixer.Play(source);
  int64_t played = 0;
  // Uneven block sizes, from a single frame to 4096, show that the position does not depend on how
  // the sound is cut. They add up to 6541 frames, well inside the clip, so the loop never wraps.
  for (int frames : {1, 800, 511, 4096, 333, 800}) {
    Render(mixer, frames);
    played += frames;
    EXPECT_EQ(mixer.TimeSamples(source), played);
  }
}

TEST_F(MixerTest, NullDeviceMovesSourcesWithTheClockFrameByFrame) {
  NullAudioDevice device(mixer);
  // Two minutes long, so the 11 seconds played here cannot reach its end even without looping.
  mixer.SetClip(source, Constant(48000 * 120, 0.1f, 0.1f));
  mixer.Play(source);
  double clock = 0.0;
  for (int frame = 1; frame <= 600; ++frame) {
    // Adding 1/60 over and over gathers rounding error, and the sum may fall just below the exact
    // time. Cutting off the fraction could then land one sample short of 800 * frame.
    clock += 1.0 / 60.0;
    device.AdvanceTo(clock);
    ASSERT_EQ(mixer.TimeSamples(source), 800 * frame) << "frame " << frame;
  }
  // A frame rate that does not divide 48 kHz still lands on round(clock × 48000).
  clock = 10.0;
  // Each step is 333.33 samples. Rounding every step by itself would give 144 * 333 = 47952 over
  // the second, while rounding the whole clock gives the full 48000.
  for (int frame = 1; frame <= 144; ++frame) {
    device.AdvanceTo(clock + frame / 144.0);
  }
  EXPECT_EQ(mixer.TimeSamples(source), 48000 * 11);
}

TEST_F(MixerTest, LoopingClipWrapsItsPosition) {
  mixer.SetClip(source, Constant(1000, 0.1f, 0.1f));
  mixer.SetLoop(source, true);
  mixer.Play(source);
  // Two full passes of 1000 frames and 500 of a third, all inside one block, so the wrap has to
  // work more than once per call.
  Render(mixer, 2500);
  EXPECT_TRUE(mixer.IsPlaying(source));
  EXPECT_EQ(mixer.TimeSamples(source), 500);
}

TEST_F(MixerTest, OneShotPlaysOnTopOfTheClip) {
  mixer.SetClip(source, Constant(10000, 0.25f, 0.125f));
  mixer.Play(source);
  Render(mixer, 100);
  // The volume of 0.5 halves the one-shot to (0.25, 0.125). It has to start on the first frame of
  // the next block at full strength and end after 50 frames, leaving the clip alone for the other
  // 50.
  mixer.PlayOneShot(source, Constant(50, 0.5f, 0.25f), 0.5f);
  const std::vector<float> out = Render(mixer, 100);
  for (int i = 0; i < 100; ++i) {
    const float left = 0.25f + (i < 50 ? 0.25f : 0.0f);
    const float right = 0.125f + (i < 50 ? 0.125f : 0.0f);
    ASSERT_FLOAT_EQ(out[2 * i], left) << "frame " << i;
    ASSERT_FLOAT_EQ(out[2 * i + 1], right) << "frame " << i;
  }
  // The one-shot leaves the clip's position alone.
  EXPECT_EQ(mixer.TimeSamples(source), 200);
}

TEST_F(MixerTest, OneShotAloneCountsAsPlayingUntilItEnds) {
  mixer.PlayOneShot(source, Constant(300, 0.5f, 0.5f));
  EXPECT_TRUE(mixer.IsPlaying(source)) << "playing at once, before the device has run";
  Render(mixer, 200);
  EXPECT_TRUE(mixer.IsPlaying(source));
  // Only 100 of the 300 frames are left, so the sound ends in the middle of this block.
  Render(mixer, 200);
  EXPECT_FALSE(mixer.IsPlaying(source));
  EXPECT_EQ(mixer.TimeSamples(source), 0);
}

TEST_F(MixerTest, StopResetsThePositionAndPlayStartsOver) {
  mixer.SetClip(source, Constant(10000, 0.25f, 0.25f));
  mixer.SetLoop(source, true);
  mixer.Play(source);
  // After 1234 frames this one-shot still has 3766 to go, more than the 2500 rendered after the
  // stop. The silence checked below can therefore only come from Stop, not from the sound running
  // out.
  mixer.PlayOneShot(source, Constant(5000, 0.5f, 0.5f));
  Render(mixer, 1234);
  mixer.Stop(source);
  EXPECT_FALSE(mixer.IsPlaying(source)) << "stopped at once, before the device has run";
  EXPECT_EQ(mixer.TimeSamples(source), 0);
  Render(mixer, 2000);  // the short fade-out of the cut sound
  const std::vector<float> silence = Render(mixer, 500);
  for (float sample : silence) ASSERT_EQ(sample, 0.0f) << "the one-shot stops with the clip";
  EXPECT_EQ(mixer.TimeSamples(source), 0);
  mixer.Play(source);
  Render(mixer, 300);
  EXPECT_EQ(mixer.TimeSamples(source), 300);
}

TEST_F(MixerTest, GroupAtMinus80DecibelsIsSilentAndZeroRestoresIt) {
  const GroupId music = mixer.CreateGroup("music");
  const GroupId sounds = mixer.CreateGroup("sounds");
  const SourceId effect = mixer.CreateSource();
  mixer.SetGroup(source, music);
  mixer.SetGroup(effect, sounds);
  // The two levels differ, so the sum tells which group is heard: 0.75 for both, 0.25 for the
  // sounds alone.
  mixer.SetClip(source, Constant(100000, 0.5f, 0.5f));
  mixer.SetClip(effect, Constant(100000, 0.25f, 0.25f));
  mixer.SetLoop(source, true);
  mixer.SetLoop(effect, true);
  mixer.Play(source);
  mixer.Play(effect);
  Render(mixer, 256);

  mixer.SetGroupVolumeDb(music, -80.0f);
  EXPECT_EQ(mixer.GroupVolumeDb(music), -80.0f);
  Render(mixer, 256);  // the gain glides down over one block instead of clicking
  // Taken as a plain gain, -80 dB would be 0.0001 and leave 0.00005 of the music in the sum, too
  // much for this comparison. The lowest level has to mean true silence.
  for (float sample : Render(mixer, 256)) ASSERT_FLOAT_EQ(sample, 0.25f) << "only the sounds group";
  EXPECT_TRUE(mixer.IsPlaying(source)) << "a silenced group keeps playing";

  mixer.SetGroupVolumeDb(music, 0.0f);
  Render(mixer, 256);
  for (float sample : Render(mixer, 256)) ASSERT_FLOAT_EQ(sample, 0.75f);

  mixer.SetGroupVolumeDb(sounds, -6.0206f);
  Render(mixer, 256);
  // -6.0206 dB is a gain of about 0.5, which turns 0.25 into 0.125. The decibel figure is rounded,
  // hence the tolerance.
  for (float sample : Render(mixer, 256)) ASSERT_NEAR(sample, 0.5f + 0.125f, 1e-4f);
}

TEST_F(MixerTest, ClipWithoutLoopEndsAndReportsNotPlaying) {
  mixer.SetClip(source, Constant(1000, 0.5f, 0.5f));
  mixer.Play(source);
  // Stops one frame short of the end, the last point at which the source still plays.
  Render(mixer, 999);
  EXPECT_TRUE(mixer.IsPlaying(source));
  EXPECT_EQ(mixer.TimeSamples(source), 999);
  const std::vector<float> out = Render(mixer, 10);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_EQ(out[2], 0.0f) << "nothing after the clip's last frame";
  EXPECT_FALSE(mixer.IsPlaying(source));
  // An ended clip reports position 0, not its length of 1000.
  EXPECT_EQ(mixer.TimeSamples(source), 0);
}

TEST_F(MixerTest, SourceVolumeScalesTheClip) {
  mixer.SetClip(source, Constant(10000, 0.5f, 0.5f));
  mixer.SetVolume(source, 0.5f);
  mixer.Play(source);
  Render(mixer, 64);
  for (float sample : Render(mixer, 64)) ASSERT_FLOAT_EQ(sample, 0.25f);
}

TEST_F(MixerTest, UnfinishedClipPlaysSilenceForItsMissingPartButKeepsTime) {
  // Announces 1000 frames but gets only the first 100, like a clip whose synthesis is still under
  // way.
  auto clip = std::make_shared<AudioClip>("growing", 1000);
  std::vector<float> first(2 * 100, 0.5f);
  clip->Append(first.data(), 100);
  mixer.SetClip(source, clip);
  mixer.Play(source);
  const std::vector<float> out = Render(mixer, 200);
  EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
  EXPECT_EQ(out[2 * 100], 0.0f);
  // The 100 missing frames count as played, so a clip that is finished late stays in time with the
  // game.
  EXPECT_EQ(mixer.TimeSamples(source), 200);
}

TEST_F(MixerTest, SeekMovesThePosition) {
  mixer.SetClip(source, Constant(10000, 0.5f, 0.5f));
  // A seek works on a stopped source and can be read back at once. Play then goes on from there
  // instead of starting at zero.
  mixer.SetTimeSamples(source, 4000);
  EXPECT_EQ(mixer.TimeSamples(source), 4000);
  mixer.Play(source);
  Render(mixer, 100);
  EXPECT_EQ(mixer.TimeSamples(source), 4100);
}

TEST_F(MixerTest, NewClipStopsAndRewinds) {
  mixer.SetClip(source, Constant(10000, 0.5f, 0.5f));
  mixer.Play(source);
  Render(mixer, 700);
  // The new clip is as long as the old one, so position 700 would be valid in it. The rewind comes
  // from the change of clip, not from a range check.
  mixer.SetClip(source, Constant(10000, 0.25f, 0.25f));
  EXPECT_FALSE(mixer.IsPlaying(source));
  EXPECT_EQ(mixer.TimeSamples(source), 0);
}

TEST(MixerLimits, ThirtyTwoOfTheGamesSoundsAtOnceNeverGoAboveFullScale) {
  // The loudest moment a run can have and more: every effect, the crash among them, started in
  // the same instant on top of the run music, each source at full volume.
  AudioLibrary library(BOGIE_CONTENT_DIR "/Audio");
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const char* name : {"music140", "explosion", "switch-late", "switch-success", "switch-click",
                           "switch-noise", "button", "toggle", "world-change", "train-change",
                           "run-cart", "run-steam", "run-highspeed", "music140-lose", "title",
                           "trailer-screech"}) {
    // Each clip is rendered whole before the mix begins, so no missing part plays as silence and
    // lowers the peak.
    clips.push_back(SongRenderer::RenderClip(*library.Definition(name)));
  }
  // Uses the default definition, so the limiter runs with its normal look-ahead, unlike in the
  // fixture above.
  AudioMixer mixer;
  const GroupId music = mixer.CreateGroup("music");
  const GroupId sounds = mixer.CreateGroup("sounds");
  for (int i = 0; i < 32; ++i) {
    const SourceId source = mixer.CreateSource();
    mixer.SetGroup(source, i == 0 ? music : sounds);
    // Sixteen clips for 32 sources: each is started twice in step, and the two copies add up to
    // double its level.
    mixer.SetClip(source, clips[static_cast<size_t>(i) % clips.size()]);
    // Even the short effects loop, which keeps all 32 sources sounding for the whole measurement.
    mixer.SetLoop(source, true);
    mixer.Play(source);
  }
  std::vector<float> out(2 * 512);
  float peak = 0;
  // 144000 / 512 gives 281 whole blocks, just under three seconds.
  for (int block = 0; block < 3 * 48000 / 512; ++block) {
    mixer.Render(out.data(), 512);
    for (float v : out) peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.5f) << "still loud: the limiter lowers peaks, it does not mute";
}

TEST(MixerLimits, ReusedSourceStartsStoppedWhateverTheOldOneDid) {
  // With a single slot, the second source has to take the place of the first.
  AudioMixer mixer({.maxSources = 1, .maxGroups = 1});
  SourceId first = mixer.CreateSource();
  mixer.SetClip(first, Constant(10000, 0.5f, 0.5f));
  mixer.Play(first);
  std::vector<float> out(2 * 500);
  mixer.Render(out.data(), 500);
  mixer.DestroySource(first);
  // The old id is refused as soon as the source is destroyed, without waiting for another block to
  // be rendered.
  EXPECT_THROW(mixer.IsPlaying(first), std::out_of_range);
  const SourceId second = mixer.CreateSource();
  EXPECT_FALSE(mixer.IsPlaying(second));
  EXPECT_EQ(mixer.TimeSamples(second), 0);
  EXPECT_THROW(mixer.CreateSource(), std::runtime_error);
  EXPECT_THROW(mixer.SetGroup(second, 3), std::out_of_range);
}

TEST(MixerThreads, GameThreadAndAudioThreadMeetWithoutLosingCommands) {
  AudioMixer mixer;
  const SourceId source = mixer.CreateSource();
  const auto clip = Constant(1 << 20, 0.1f, 0.1f);
  std::atomic<bool> running{true};
  std::atomic<int64_t> rendered{0};
  // The audio thread renders as fast as it can, far faster than sound plays: it stops at `until`,
  // or the clip could run out while the game thread waits to be scheduled.
  std::atomic<int64_t> until{std::numeric_limits<int64_t>::max()};
  std::thread audio([&] {
    std::vector<float> out(2 * 256);
    while (running.load()) {
      if (rendered.load() >= until.load()) {
        std::this_thread::yield();
        continue;
      }
      mixer.Render(out.data(), 256);
      // Counted after Render returns, so the total can lag behind the mixer by the one block in
      // progress.
      rendered += 256;
    }
  });
  mixer.SetClip(source, clip);
  // Looping, the clip cannot end by itself between a Play and the check that it plays.
  mixer.SetLoop(source, true);
  for (int round = 0; round < 2000; ++round) {
    mixer.Play(source);
    ASSERT_TRUE(mixer.IsPlaying(source));
    mixer.SetVolume(source, 0.5f);
    mixer.PlayOneShot(source, clip, 0.1f);
    mixer.Stop(source);
    // These checks hold whether or not the audio thread has rendered since the commands, so a
    // command must show in what the game thread reads at once.
    ASSERT_FALSE(mixer.IsPlaying(source));
    ASSERT_EQ(mixer.TimeSamples(source), 0);
  }
  mixer.Play(source);
  // Wait until the audio thread has played a good while past the last command.
  const int64_t mark = rendered.load();
  // Looping, the clip would start again at 1048576 frames. Holding the audio thread near this mark
  // keeps the position from wrapping to a small value before it is read.
  until = mark + 48000;
  while (rendered.load() < mark + 48000) std::this_thread::yield();
  running = false;
  audio.join();
  EXPECT_TRUE(mixer.IsPlaying(source));
  // A block already in progress when Play was called may miss the command and still be counted
  // after the mark, so the position may be one block of 256 short.
  EXPECT_GE(mixer.TimeSamples(source), 48000 - 256);
}

}  // namespace
}  // namespace host
