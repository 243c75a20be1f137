// The master bus's limiter: transparent below its ceiling, never above it, ramping down ahead of
// a peak rather than cutting into the wave, and recovering smoothly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/PeakLimiter.h"

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;

// `frames` of a 220 Hz tone at `level`, with the frames listed in `spikes` raised to `spike`.
std::vector<float> Tone(int frames, float level, std::vector<int> spikes = {}, float spike = 0) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(level * std::sin(2 * kPi * 220 * i / kAudioSampleRate));
    out.push_back(v);
    out.push_back(-v);
  }
  for (int s : spikes) out[2 * static_cast<size_t>(s)] = out[2 * static_cast<size_t>(s) + 1] = spike;
  return out;
}

// Runs `in` through `limiter` in blocks of `block` frames, as the audio callback would.
std::vector<float> Limited(PeakLimiter& limiter, std::vector<float> in, int block = 512) {
  const int frames = static_cast<int>(in.size() / 2);
  for (int at = 0; at < frames; at += block) limiter.Process(in.data() + 2 * at, std::min(block, frames - at));
  return in;
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(PeakLimiter, BelowTheCeilingTheSoundOnlyComesLater) {
  for (const int lookAhead : {0, 1, 96, 700}) {
    PeakLimiter limiter({.lookAheadFrames = lookAhead});
    const std::vector<float> in = Tone(3000, 0.85f);
    const std::vector<float> out = Limited(limiter, in, 333);
    ASSERT_EQ(limiter.Latency(), lookAhead);
    for (size_t i = 0; i < out.size(); ++i) {
      const float expected = i >= 2 * static_cast<size_t>(lookAhead) ? in[i - 2 * static_cast<size_t>(lookAhead)] : 0.0f;
      ASSERT_EQ(out[i], expected) << "look-ahead " << lookAhead << ", sample " << i;
    }
    EXPECT_EQ(limiter.Gain(), 1.0f);
  }
}

struct Loud {
  const char* what;
  std::vector<float> sound;
};

TEST(PeakLimiter, NothingLeavesAboveTheCeilingHoweverLoud) {
  const Loud cases[] = {
      {"a tone at eight times full scale", Tone(20000, 8.0f)},
      {"single-frame spikes on a quiet tone", Tone(20000, 0.3f, {100, 5000, 5001, 5097, 19999}, 20.0f)},
      {"spikes closer than the look-ahead", Tone(20000, 0.5f, {1000, 1010, 1050, 1090, 1190}, -3.0f)},
      {"a spike in the very first frame", Tone(5000, 0.2f, {0}, 2.0f)},
  };
  for (const Loud& c : cases) {
    for (const int block : {1, 64, 512}) {
      PeakLimiter limiter;
      const std::vector<float> out = Limited(limiter, c.sound, block);
      EXPECT_LE(Peak(out), PeakLimiterDef{}.ceiling * 1.000001f) << c.what << ", blocks of " << block;
    }
  }
}

TEST(PeakLimiter, ItRampsDownBeforeAPeakAndRecoversSmoothly) {
  PeakLimiterDef def;
  PeakLimiter limiter(def);
  // A quiet tone with one peak at four times full scale.
  constexpr int kSpike = 4000;
  const std::vector<float> in = Tone(48000, 0.25f, {kSpike}, 4.0f);
  std::vector<float> gains;
  std::vector<float> out = in;
  for (size_t i = 0; i < out.size() / 2; ++i) {
    limiter.Process(out.data() + 2 * i, 1);
    gains.push_back(limiter.Gain());
  }
  const int lookAhead = def.lookAheadFrames;
  const float need = def.ceiling / 4.0f;
  // The gain frame by frame, as the sound leaves: the spike leaves look-ahead frames after it came.
  const int leaves = kSpike + lookAhead;
  EXPECT_EQ(gains[kSpike - 1], 1.0f) << "untouched until the peak is seen";
  EXPECT_NEAR(gains[leaves], need, 1e-4f) << "exactly down to what the peak needs as it leaves";
  EXPECT_NEAR(std::fabs(out[2 * leaves]), def.ceiling, 1e-4f);
  // The way down is a ramp over the look-ahead, not a step: no frame drops by much more than
  // an even share of it.
  const float share = (1.0f - need) / static_cast<float>(lookAhead + 1);
  for (int f = kSpike; f <= leaves; ++f) {
    ASSERT_LE(gains[f - 1] - gains[f], share * 1.01f) << "frame " << f;
  }
  // The way up: never faster than the ramp, and halfway back within about a release time.
  for (size_t f = static_cast<size_t>(leaves) + 1; f < gains.size(); ++f) {
    ASSERT_GE(gains[f], gains[f - 1] - 1e-6f) << "frame " << f;
    ASSERT_LE(gains[f] - gains[f - 1], share) << "frame " << f;
  }
  const auto after = [&](double seconds) { return gains[static_cast<size_t>(leaves + seconds * kAudioSampleRate)]; };
  EXPECT_LT(after(def.releaseSeconds * 0.5), 0.7f) << "still recovering";
  EXPECT_GT(after(def.releaseSeconds * 1.5), 0.6f);
  EXPECT_GT(after(def.releaseSeconds * 6), 0.99f) << "back to full";
}

// Long after a peak the gain comes to rest and stays there: the sound then only comes later, at
// that gain, and the next peak is met from there. How the sound is cut into blocks changes none of it.
TEST(PeakLimiter, AfterAPeakTheSoundRestsAtOneGainUntilTheNext) {
  const PeakLimiterDef def;
  const int lookAhead = def.lookAheadFrames;
  constexpr int kFirst = 2000;
  constexpr int kSecond = 4 * kAudioSampleRate;
  const std::vector<float> in = Tone(kSecond + 3000, 0.25f, {kFirst, kSecond}, 4.0f);
  PeakLimiter limiter(def);
  std::vector<float> out = in;
  std::vector<float> gains;
  for (size_t i = 0; i < out.size() / 2; ++i) {
    limiter.Process(out.data() + 2 * i, 1);
    gains.push_back(limiter.Gain());
  }
  const auto rest = static_cast<size_t>(kFirst + 3 * kAudioSampleRate);
  const float resting = gains[rest];
  EXPECT_GT(resting, 0.999f) << "recovered";
  for (size_t f = rest; f < static_cast<size_t>(kSecond); ++f) {
    ASSERT_EQ(gains[f], resting) << "frame " << f;
    for (size_t c = 0; c < 2; ++c)
      ASSERT_EQ(out[2 * f + c], in[2 * (f - static_cast<size_t>(lookAhead)) + c] * resting) << "frame " << f;
  }
  EXPECT_LT(gains[kSecond], resting) << "the next peak is seen as it comes";
  EXPECT_NEAR(std::fabs(out[2 * static_cast<size_t>(kSecond + lookAhead)]), def.ceiling, 1e-4f);
  EXPECT_LE(Peak(out), def.ceiling * 1.000001f);
  for (const int block : {333, 512, 800, 1024}) {
    PeakLimiter cut(def);
    EXPECT_EQ(Limited(cut, in, block), out) << "blocks of " << block;
  }
}

}  // namespace
}  // namespace host
