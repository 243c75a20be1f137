/*
 * Turns real frame times into a scaled game clock and a count of fixed steps. BeginFrame returns
 * that count; fixed time advances separately, once per BeginFixedStep.
 */
#include "Host/Core/Time.h"

#include <algorithm>

namespace host {

int Time::BeginFrame(double realSeconds) {
  // Time beyond the cap is dropped, not caught up later: at the default settings a 1 s frame
  // counts as 1/3 s and gives 16 steps.
  const double real = std::clamp(realSeconds, 0.0, static_cast<double>(maximumDeltaTime_));
  unscaledDeltaTime_ = static_cast<float>(real);
  unscaledTime_ += real;
  const double scaled = real * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  ++frameCount_;
  // The remainder carries over: a 0.05 s frame at step 0.02 gives 2 steps and leaves 0.01 for the
  // next.
  accumulator_ += scaled;
  // A whisker of tolerance keeps 50 steps per second exact when frames add up to whole steps.
  const double step = fixedDeltaTime_;
  int steps = 0;
  while (accumulator_ + 1e-9 >= step) {
    accumulator_ -= step;
    ++steps;
  }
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
