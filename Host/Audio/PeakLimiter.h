#pragma once

#include <cstdint>
#include <vector>

namespace host {

/// How a peak limiter behaves.
struct PeakLimiterDef {
  float ceiling = 0.891f;        ///< the highest level that leaves it (-1 dBFS)
  int lookAheadFrames = 96;      ///< how far ahead it sees a peak coming, which is also its delay (2 ms)
  float releaseSeconds = 0.12f;  ///< time constant of the gain's return to 1 once a peak has passed
};

/// A look-ahead peak limiter for interleaved stereo. The sound is delayed by the look-ahead, and
/// the gain ramps down over that time before each peak, so nothing leaves above the ceiling and
/// no wave is clipped: a loud peak lowers the whole sound around it for a moment instead. Below
/// the ceiling it passes the sound unchanged (delayed). It never allocates after construction,
/// so it may run in the audio callback.
class PeakLimiter {
 public:
  /// A limiter at rest: gain 1, its delay filled with silence.
  explicit PeakLimiter(PeakLimiterDef def = {});

  /// Limits `frames` interleaved stereo frames in place; what comes out is Latency() frames late.
  void Process(float* stereo, int frames);
  /// Frames by which the output lags the input.
  int Latency() const { return lookAhead_; }
  /// The gain given to the last frame that left (1 while nothing is limited).
  float Gain() const { return gain_; }

 private:
  struct Required {
    int64_t frame;
    float gain;
  };

  // One frame through the whole limiter.
  void Step(float* frame);
  // Frames from `from` on while the limiter is settled and none of them is too loud; returns
  // where it stopped.
  int PassSettled(float* stereo, int from, int frames);
  // Moves the window to the next frame.
  void Advance();

  float ceiling_;
  int lookAhead_;
  int window_;  // look-ahead plus the frame itself
  float release_;
  int64_t frame_ = 0;
  int slot_ = 0;  // the frame's place in the window, frame_ modulo window_
  // The sound waiting to leave, and the held gains whose average is the gain applied.
  std::vector<float> delay_;
  std::vector<float> held_;
  double heldSum_;
  float hold_ = 1.0f;
  float gain_ = 1.0f;
  // The gains the frames of the window need, kept ascending: the front is the window's minimum.
  std::vector<Required> minima_;
  int minFront_ = 0;
  int minCount_ = 0;
  // Frames in a row that needed no lowering and left the held gain as it was. Once a whole window
  // of them has passed, every frame within the ceiling leaves the limiter's state as it found it,
  // but for the window's place and the sum refreshed once a window: such frames only need the
  // delay and the gain, which is the case nearly all the time.
  int settled_ = 0;
};

}  // namespace host
