#include "Host/Audio/SpeedStretch.h"

#include <cmath>

namespace host {

SpeedStretch::SpeedStretch(int largestPull)
    : made_(static_cast<size_t>(std::max(largestPull, 0)) * kAudioChannels),
      // As many heard frames as frames made (Pull makes fewer at a slow speed), and the two a
      // phase may add.
      heard_(largestPull > 0 ? (static_cast<size_t>(largestPull) + 2) * kAudioChannels : 0) {}

void SpeedStretch::Set(float speed, float gain) {
  const float s = std::isfinite(speed) ? std::clamp(speed, kSlowest, kFastest) : 1.0f;
  // Between faster and slower what is carried means another thing: start clean.
  if ((s > 1) != (speed_ > 1) || (s < 1) != (speed_ < 1)) {
    phase_ = 0;
    summed_ = 0;
    std::fill(std::begin(sum_), std::end(sum_), 0.0f);
  }
  speed_ = s;
  gain_ = std::isfinite(gain) ? std::max(gain, 0.0f) : 1.0f;
}

int SpeedStretch::MostOut(int frames) const { return static_cast<int>(std::ceil(frames / speed_)) + 2; }

int SpeedStretch::Process(const float* in, int frames, float* out) {
  int heard = 0;
  if (speed_ >= 1) {
    // Each heard frame is the mean of the `speed` frames made in its time (one more or less
    // when the speed is no whole number, as the phase carries the rest).
    for (int i = 0; i < frames; ++i, in += kAudioChannels) {
      for (int c = 0; c < kAudioChannels; ++c) sum_[c] += in[c];
      ++summed_;
      if ((phase_ += 1) < speed_) continue;
      phase_ -= speed_;
      for (int c = 0; c < kAudioChannels; ++c) {
        *out++ = sum_[c] / static_cast<float>(summed_) * gain_;
        sum_[c] = 0;
      }
      summed_ = 0;
      ++heard;
    }
    // Kept for a turn to slower, which draws its first frames from it.
    if (frames > 0) std::copy_n(in - kAudioChannels, kAudioChannels, last_);
    return heard;
  }
  // Slower: each frame made gives the heard ones that lie between it and the one before.
  for (int i = 0; i < frames; ++i, in += kAudioChannels) {
    for (; phase_ < 1; phase_ += speed_, ++heard) {
      const auto t = static_cast<float>(phase_);
      for (int c = 0; c < kAudioChannels; ++c) *out++ = (last_[c] + (in[c] - last_[c]) * t) * gain_;
    }
    phase_ -= 1;
    std::copy_n(in, kAudioChannels, last_);
  }
  return heard;
}

}  // namespace host
