#include "Host/Core/Time.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace host {

int Time::BeginFrame(double realSeconds) {
  // Written so that any clock a replay may restore (a cap below zero, a step of zero, an
  // accumulator of ages) still gives a frame that ends: NaNs compare false and count as nothing.
  const double cap = maximumDeltaTime_ > 0 ? static_cast<double>(maximumDeltaTime_) : 0.0;
  const double real = realSeconds > 0 ? std::min(realSeconds, cap) : 0.0;
  unscaledDeltaTime_ = static_cast<float>(real);
  unscaledTime_ += real;
  const double scaled = real * timeScale_;
  constexpr double kWidest = std::numeric_limits<float>::max();
  deltaTime_ = static_cast<float>(std::clamp(scaled, -kWidest, kWidest));
  time_ += scaled;
  if (frameCount_ < std::numeric_limits<int64_t>::max()) ++frameCount_;
  accumulator_ += scaled;
  const double step = fixedDeltaTime_;
  if (!(step > 0)) return 0;
  // A whisker of tolerance keeps 50 steps per second exact when frames add up to whole steps.
  int steps = 0;
  while (steps < kMostStepsAFrame && accumulator_ + kStepTolerance >= step) {
    accumulator_ -= step;
    ++steps;
  }
  // What a frame cannot catch up is dropped, as a frame's time past the cap is.
  if (steps == kMostStepsAFrame && accumulator_ + kStepTolerance >= step) accumulator_ = 0;
  return steps;
}

ClockState Time::state() const {
  return {time_, unscaledTime_, fixedTime_, accumulator_, deltaTime_, unscaledDeltaTime_, fixedDeltaTime_,
          timeScale_, maximumDeltaTime_, frameCount_, targetFrameRate_};
}

void Time::Restore(const ClockState& s) {
  time_ = s.time;
  unscaledTime_ = s.unscaledTime;
  fixedTime_ = s.fixedTime;
  accumulator_ = s.accumulator;
  deltaTime_ = s.deltaTime;
  unscaledDeltaTime_ = s.unscaledDeltaTime;
  fixedDeltaTime_ = s.fixedDeltaTime;
  timeScale_ = s.timeScale;
  maximumDeltaTime_ = s.maximumDeltaTime;
  frameCount_ = s.frameCount;
  targetFrameRate_ = s.targetFrameRate;
  inFixedStep_ = false;
}

void Time::BeginFixedStep() {
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
}

}  // namespace host
