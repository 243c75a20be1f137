#include "Host/Core/Time.h"

#include <algorithm>

namespace host {

int Time::BeginFrame(double realSeconds) {
  const double real = std::clamp(realSeconds, 0.0, static_cast<double>(maximumDeltaTime_));
  unscaledDeltaTime_ = static_cast<float>(real);
  unscaledTime_ += real;
  const double scaled = real * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  ++frameCount_;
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

void Time::BeginFixedStep() {
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
}

}  // namespace host
