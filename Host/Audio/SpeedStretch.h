#pragma once

#include <algorithm>
#include <vector>

#include "Host/Audio/AudioClip.h"

namespace host {

/// Plays interleaved stereo sound at a speed, as a tape run faster or slower: pitch and tempo
/// follow it together, so sound made on a clock that runs `speed` times as fast as the wall's
/// (a replay watched at 8x or 0.25x) is heard in step with it. Faster, each frame heard is the
/// mean of the frames it stands for, which keeps most of the fold-over of high notes out; slower,
/// frames are drawn between the ones made. It never allocates after construction, so it may run
/// in the audio callback.
class SpeedStretch {
 public:
  /// The slowest and fastest speeds it plays at; others are brought within them.
  static constexpr float kSlowest = 1.0f / 16, kFastest = 16;

  /// At speed 1 and gain 1. Pull takes up to `largestPull` frames of its source at a time; a
  /// stretch made for Process alone needs no room for it (0), and pulls silence.
  explicit SpeedStretch(int largestPull = 0);

  /// From the next frame on, plays `speed` times as fast at `gain` (a factor on every sample).
  void Set(float speed, float gain = 1);
  /// The speed it plays at.
  float speed() const { return speed_; }
  /// The gain it plays at.
  float gain() const { return gain_; }

  /// Frames that Process may give for `frames` taken, at the speed now.
  int MostOut(int frames) const;
  /// Takes `frames` frames made on the fast (or slow) clock and writes what is heard of them,
  /// about frames / speed frames, to `out` (room for MostOut(frames)); returns how many.
  int Process(const float* in, int frames, float* out);

  /// Fills `out` with `frames` frames heard, drawing what it needs from `render(buffer, n)`,
  /// which writes the next n frames made (as the mixer's Render does).
  template <class Render>
  void Pull(float* out, int frames, Render&& render);

 private:
  float speed_ = 1, gain_ = 1;
  double phase_ = 0;            // faster: frames summed towards the next heard; slower: where the next heard one lies past `last_`
  float sum_[kAudioChannels]{};  // faster: the frames summed
  int summed_ = 0;
  float last_[kAudioChannels]{};  // slower: the frame made last
  std::vector<float> made_, heard_;  // Pull's frames drawn from the source, and heard beyond what was asked
  int waiting_ = 0, waitingAt_ = 0;  // heard frames kept for the next Pull, and the first of them
};

template <class Render>
void SpeedStretch::Pull(float* out, int frames, Render&& render) {
  const int largest = static_cast<int>(made_.size()) / kAudioChannels;
  if (largest == 0) {
    std::fill_n(out, frames * kAudioChannels, 0.0f);
    return;
  }
  // No more frames made at once than their heard ones leave room for, at a slow speed.
  const int most = std::clamp(static_cast<int>((static_cast<double>(heard_.size()) / kAudioChannels - 2) * speed_), 1, largest);
  while (frames > 0) {
    if (waiting_ > 0) {
      const int n = std::min(frames, waiting_);
      std::copy_n(heard_.data() + static_cast<size_t>(waitingAt_) * kAudioChannels, n * kAudioChannels, out);
      out += n * kAudioChannels;
      frames -= n;
      waiting_ -= n;
      waitingAt_ += n;
      continue;
    }
    // Enough for what is asked, a frame more when the speed does not divide it.
    const int need = std::clamp(static_cast<int>(static_cast<double>(frames) * speed_ + 0.999), 1, most);
    render(made_.data(), need);
    waiting_ = Process(made_.data(), need, heard_.data());
    waitingAt_ = 0;
  }
}

}  // namespace host
