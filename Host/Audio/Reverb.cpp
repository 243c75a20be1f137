/*
 * Adds a stereo room to a mono send, one frame at a time. In each channel the scaled input feeds
 * eight damped combs side by side, and their sum runs through four all-passes in turn before it is
 * added to the output. The constructor sizes the delay lines; Process keeps their cursors and
 * contents between calls, so blocks must come in playing order. With a wet level of zero, Process
 * touches neither output nor state, and Tail is zero.
 */
#include "Host/Audio/Reverb.h"

#include <algorithm>
#include <cmath>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/Denormals.h"

namespace host {

namespace {
// Delay lengths (frames at 44.1 kHz) that share no common factors, so the echoes never line up
// into a pitched ring; the right channel is offset to widen the room.
constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kAllPassFeedback = 0.5f;
constexpr float kInputGain = 0.015f;

// Keeps the delays equal in time at the mixer's rate: 1116 frames become 1215 at 48 kHz, still
// about 25.3 ms.
size_t Scaled(int frames) {
  return static_cast<size_t>(std::lround(frames * (kAudioSampleRate / 44100.0)));
}
}  // namespace

Reverb::Reverb(const ReverbDefinition& definition)
    : feedback_(0.7f + 0.28f * std::clamp(definition.size, 0.0f, 1.0f)),
      damp_(0.4f * std::clamp(definition.damp, 0.0f, 1.0f)),
      wet_(std::max(definition.wet, 0.0f)) {
  for (size_t channel = 0; channel < 2; ++channel) {
    const int spread = channel == 0 ? 0 : kStereoSpread;
    for (size_t i = 0; i < kCombs; ++i) {
      combs_[channel][i].line.assign(Scaled(kCombLengths[i] + spread), 0.0f);
    }
    for (size_t i = 0; i < kAllPasses; ++i) {
      allPasses_[channel][i].line.assign(Scaled(kAllPassLengths[i] + spread), 0.0f);
    }
  }
}

double Reverb::Tail(const ReverbDefinition& definition) {
  if (definition.wet <= 0.0f) {
    return 0.0;
  }
  // The combs lose (1 - feedback) per pass of about 30 ms; count passes until 60 dB down.
  const double feedback = 0.7 + 0.28 * std::clamp(definition.size, 0.0f, 1.0f);
  // Size 0.5 gives feedback 0.84, so about 39.6 passes of 0.03 s: a tail of about 1.2 s.
  return 0.03 * std::log(0.001) / std::log(feedback);
}

void Reverb::Process(const float* send, float* out, int frames) {
  if (wet_ <= 0.0f) {
    return;
  }
  for (int i = 0; i < frames; ++i) {
    const float in = send[i] * kInputGain;
    for (size_t channel = 0; channel < 2; ++channel) {
      float sum = 0.0f;
      for (Comb& comb : combs_[channel]) {
        const float delayed = comb.line[comb.cursor];
        comb.store = Flushed(delayed * (1.0f - damp_) + comb.store * damp_);
        // The slot is read before it is overwritten, so the delay is the line's full length.
        comb.line[comb.cursor] = in + comb.store * feedback_;
        if (++comb.cursor == comb.line.size()) comb.cursor = 0;
        sum += delayed;
      }
      for (AllPass& pass : allPasses_[channel]) {
        const float delayed = pass.line[pass.cursor];
        pass.line[pass.cursor] = Flushed(sum + delayed * kAllPassFeedback);
        sum = delayed - sum;
        if (++pass.cursor == pass.line.size()) pass.cursor = 0;
      }
      out[2 * i + channel] += wet_ * sum;
    }
  }
}

}  // namespace host
