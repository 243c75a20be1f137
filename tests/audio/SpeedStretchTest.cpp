// Sound played faster or slower as a tape is: as many frames heard as the speed leaves, the
// pitch moved with it, the level kept (or set by the gain), the same frames however the audio
// callback asks for them, and no click where the speed changes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/SpeedStretch.h"

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Frame i of a tone of `hz` at `level`, the right channel the left's opposite.
float ToneAt(int64_t i, double hz, float level) {
  return static_cast<float>(level * std::sin(2 * kPi * hz * static_cast<double>(i) / kAudioSampleRate));
}

std::vector<float> Tone(int frames, double hz, float level) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(ToneAt(i, hz, level));
    out.push_back(-ToneAt(i, hz, level));
  }
  return out;
}

// `in` through Process in uneven blocks, as a game's frames hand over their mix.
std::vector<float> Processed(SpeedStretch& s, const std::vector<float>& in) {
  std::vector<float> out;
  const int frames = static_cast<int>(in.size() / 2);
  for (int at = 0, block = 1; at < frames; at += block, block = block * 7 % 1501 + 1) {
    const int n = std::min(block, frames - at);
    std::vector<float> heard(static_cast<size_t>(s.MostOut(n)) * 2);
    heard.resize(static_cast<size_t>(s.Process(in.data() + 2 * at, n, heard.data())) * 2);
    out.insert(out.end(), heard.begin(), heard.end());
  }
  return out;
}

// Crossings of zero upwards on the left channel, per second heard.
double Pitch(const std::vector<float>& s) {
  int ups = 0;
  for (size_t i = 2; i < s.size(); i += 2) ups += s[i - 2] < 0 && s[i] >= 0;
  return ups / (static_cast<double>(s.size() / 2) / kAudioSampleRate);
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SpeedStretch, PlaysAsManyFramesAsTheSpeedLeavesAtItsPitchAndGain) {
  struct Case {
    float speed, gain;
    double heardAs;  ///< the speed it really plays at
  };
  const Case cases[] = {{0.25f, 1, 0.25}, {0.5f, 1, 0.5}, {1, 1, 1}, {2, 1, 2}, {4, 0.5f, 4}, {8, 0.25f, 8},
                        {3, 1, 3},        {0.3f, 1, 0.3}, {0, 1, 1.0 / 16},  {NAN, 1, 1}, {1000, 1, 16}};
  const double hz = 150;
  const std::vector<float> second = Tone(kAudioSampleRate, hz, 0.5f);
  for (const Case& c : cases) {
    SpeedStretch s;
    s.Set(c.speed, c.gain);
    const std::vector<float> heard = Processed(s, second);
    EXPECT_NEAR(static_cast<double>(heard.size() / 2), kAudioSampleRate / c.heardAs, 2) << c.speed;
    EXPECT_NEAR(Pitch(heard), hz * c.heardAs, hz * c.heardAs * 0.02 + 1) << c.speed;
    // The mean over the frames a heard one stands for barely touches a tone this low.
    EXPECT_NEAR(Rms(heard), 0.5 / std::sqrt(2.0) * c.gain, 0.01) << c.speed;
  }
}

TEST(SpeedStretch, PullGivesTheFramesProcessGivesWhateverTheCallbackAsks) {
  for (float speed : {0.25f, 0.3f, 1.0f, 3.0f, 8.0f}) {
    SpeedStretch pulled(512), processed;
    pulled.Set(speed, 0.8f);
    processed.Set(speed, 0.8f);
    int64_t made = 0;
    const auto render = [&made](float* out, int n) {
      for (int i = 0; i < n; ++i, ++made) {
        out[2 * i] = ToneAt(made, 440, 0.4f) + ToneAt(made * 7, 31, 0.1f);
        out[2 * i + 1] = ToneAt(made, 220, 0.4f);
      }
    };
    std::vector<float> viaPull;
    for (int ask = 1; viaPull.size() < 2 * 20000; ask = ask * 5 % 1031 + 1) {
      std::vector<float> buffer(2 * static_cast<size_t>(ask));
      pulled.Pull(buffer.data(), ask, render);
      viaPull.insert(viaPull.end(), buffer.begin(), buffer.end());
    }
    const int64_t pulledFrom = made;
    made = 0;
    std::vector<float> source(2 * static_cast<size_t>(pulledFrom));
    render(source.data(), static_cast<int>(pulledFrom));
    const std::vector<float> viaProcess = Processed(processed, source);
    ASSERT_GE(viaProcess.size(), viaPull.size()) << speed;
    for (size_t i = 0; i < viaPull.size(); ++i) ASSERT_EQ(viaPull[i], viaProcess[i]) << speed << " at " << i;
  }
  // One made for Process alone has no room to pull into: it gives silence and draws nothing.
  SpeedStretch processOnly;
  processOnly.Set(0.25f);
  std::vector<float> out(2 * 64, 1.0f);
  bool drawn = false;
  processOnly.Pull(out.data(), 64, [&drawn](float*, int) { drawn = true; });
  EXPECT_FALSE(drawn);
  EXPECT_EQ(out, std::vector<float>(2 * 64, 0.0f));
}

TEST(SpeedStretch, AChangeOfSpeedMakesNoClick) {
  SpeedStretch s(512);
  int64_t made = 0;
  const auto render = [&made](float* out, int n) {
    for (int i = 0; i < n; ++i, ++made) out[2 * i] = out[2 * i + 1] = ToneAt(made, 100, 0.5f);
  };
  std::vector<float> heard;
  for (float speed : {1.0f, 2.0f, 8.0f, 0.25f, 4.0f, 0.5f, 1.0f}) {
    s.Set(speed);
    for (int buffer = 0; buffer < 3; ++buffer) {
      std::vector<float> out(2 * 512);
      s.Pull(out.data(), 512, render);
      heard.insert(heard.end(), out.begin(), out.end());
    }
  }
  // The steepest a 100 Hz tone at 8x goes from one frame to the next, and a little more.
  const double steepest = 2 * kPi * 800 / kAudioSampleRate * 0.5 * 1.2;
  for (size_t i = 2; i < heard.size(); i += 2) ASSERT_LE(std::fabs(heard[i] - heard[i - 2]), steepest) << "frame " << i / 2;
}

}  // namespace
}  // namespace host
