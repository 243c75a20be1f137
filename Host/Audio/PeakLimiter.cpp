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
  for (int i = 0; i < frames;) {
    if (settled_ >= window_) i = PassSettled(stereo, i, frames);
    if (i < frames) Step(stereo + 2 * i++);
  }
}

void PeakLimiter::Step(float* frame) {
  const int capacity = static_cast<int>(minima_.size());
  const auto wrap = [capacity](int i) { return i >= capacity ? i - capacity : i; };
  const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
  const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;

  // The least gain that any frame now in the window needs.
  while (minCount_ > 0 && minima_[static_cast<size_t>(wrap(minFront_ + minCount_ - 1))].gain >= need) --minCount_;
  minima_[static_cast<size_t>(wrap(minFront_ + minCount_))] = {frame_, need};
  ++minCount_;
  while (minima_[static_cast<size_t>(minFront_)].frame <= frame_ - window_) {
    minFront_ = wrap(minFront_ + 1);
    --minCount_;
  }
  const float least = minima_[static_cast<size_t>(minFront_)].gain;

  // Down at once, back up slowly; then averaged over the window, which turns the steps into
  // ramps. Every held gain in the window of the frame leaving now is at most what that frame
  // needs, so their average is too: the ramp is complete when the peak leaves.
  const float before = hold_;
  hold_ = least < hold_ ? least : hold_ + (least - hold_) * release_;
  settled_ = least == 1.0f && hold_ == before ? std::min(settled_ + 1, window_) : 0;
  const auto slot = static_cast<size_t>(slot_);
  heldSum_ += hold_ - held_[slot];
  held_[slot] = hold_;
  if (slot + 1 == held_.size()) {
    // A running sum drifts; summing afresh once per window keeps it exact for hours.
    heldSum_ = std::accumulate(held_.begin(), held_.end(), 0.0);
  }
  gain_ = static_cast<float>(heldSum_ / window_);

  delay_[2 * slot] = frame[0];
  delay_[2 * slot + 1] = frame[1];
  const size_t oldest = slot + 1 == held_.size() ? 0 : slot + 1;
  frame[0] = delay_[2 * oldest] * gain_;
  frame[1] = delay_[2 * oldest + 1] * gain_;
  Advance();
}

int PeakLimiter::PassSettled(float* stereo, int from, int frames) {
  // Settled, every need in the window is 1 and the held gains all equal the hold, which the
  // release no longer moves: a frame within the ceiling changes none of them and adds nothing to
  // their sum, which is only refreshed at the window's end as in a full step.
  const float ceiling = ceiling_;
  int end = from;
  while (end < frames && std::max(std::fabs(stereo[2 * end]), std::fabs(stereo[2 * end + 1])) <= ceiling) ++end;
  float* delay = delay_.data();
  for (int i = from; i < end;) {
    // Up to the window's end the frames only go through the delay at the same gain.
    const int run = std::min(end - i, window_ - 1 - slot_);
    float* in = stereo + 2 * i;
    float* ring = delay + 2 * slot_;
    const float gain = gain_;
    for (int k = 0; k < 2 * run; ++k) {
      const float v = in[k];
      in[k] = ring[k + 2] * gain;
      ring[k] = v;
    }
    i += run;
    frame_ += run;
    slot_ += run;
    if (i == end) break;
    // The window's last place: the sum is refreshed, and the oldest frame is the ring's first.
    // What summing afresh gives: the held gains are all the hold, and a float taken a window's
    // count of times is exact in a double.
    heldSum_ = static_cast<double>(window_) * hold_;
    gain_ = static_cast<float>(heldSum_ / window_);
    float* frame = stereo + 2 * i;
    delay[2 * slot_] = frame[0];
    delay[2 * slot_ + 1] = frame[1];
    frame[0] = delay[0] * gain_;
    frame[1] = delay[1] * gain_;
    ++i;
    Advance();
  }
  // The needs noted for the window stay as they are: all of them 1, the next frame's need, at
  // most 1, takes their place whichever frames they were noted for.
  return end;
}

void PeakLimiter::Advance() {
  ++frame_;
  slot_ = slot_ + 1 == window_ ? 0 : slot_ + 1;
}

}  // namespace host
