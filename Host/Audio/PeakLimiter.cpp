#include "Host/Audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Host/Audio/AudioClip.h"

namespace host {

PeakLimiter::PeakLimiter(PeakLimiterDef def)
    : ceiling_(std::clamp(def.ceiling, 1e-3f, 1.0f)),
      lookAhead_(std::max(def.lookAheadFrames, 0)),
      window_(lookAhead_ + 1),
      release_(1.0f - std::exp(-1.0f / (std::max(def.releaseSeconds, 1e-4f) * kAudioSampleRate))),
      delay_(static_cast<size_t>(window_) * kAudioChannels, 0.0f),
      held_(static_cast<size_t>(window_), 1.0f),
      heldSum_(window_),
      minima_(static_cast<size_t>(window_) + 1) {}

void PeakLimiter::Process(float* stereo, int frames) {
  const int capacity = static_cast<int>(minima_.size());
  for (int i = 0; i < frames; ++i) {
    float* frame = stereo + 2 * i;
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;

    // The least gain that any frame now in the window needs.
    while (minCount_ > 0 && minima_[static_cast<size_t>((minFront_ + minCount_ - 1) % capacity)].gain >= need) {
      --minCount_;
    }
    minima_[static_cast<size_t>((minFront_ + minCount_) % capacity)] = {frame_, need};
    ++minCount_;
    while (minima_[static_cast<size_t>(minFront_)].frame <= frame_ - window_) {
      minFront_ = (minFront_ + 1) % capacity;
      --minCount_;
    }
    const float least = minima_[static_cast<size_t>(minFront_)].gain;

    // Down at once, back up slowly; then averaged over the window, which turns the steps into
    // ramps. Every held gain in the window of the frame leaving now is at most what that frame
    // needs, so their average is too: the ramp is complete when the peak leaves.
    hold_ = least < hold_ ? least : hold_ + (least - hold_) * release_;
    const auto slot = static_cast<size_t>(frame_ % window_);
    heldSum_ += hold_ - held_[slot];
    held_[slot] = hold_;
    if (slot + 1 == held_.size()) {
      // A running sum drifts; summing afresh once per window keeps it exact for hours.
      heldSum_ = std::accumulate(held_.begin(), held_.end(), 0.0);
    }
    gain_ = static_cast<float>(heldSum_ / window_);

    delay_[2 * slot] = frame[0];
    delay_[2 * slot + 1] = frame[1];
    const size_t oldest = (slot + 1) % held_.size();
    frame[0] = delay_[2 * oldest] * gain_;
    frame[1] = delay_[2 * oldest + 1] * gain_;
    ++frame_;
  }
}

}  // namespace host
