#include "Scripts/Run/RunClock.h"

#include <algorithm>
#include <cmath>

int RunClock::train() const {
  if (mode_ == Mode::Hard) return 2;
  if (mode_ == Mode::Normal) return 1;
  return 0;
}

bool RunClock::LeftWorld() const { return world_ <= 2 && std::floor(time_ / worldTime_) > static_cast<float>(world_); }

float RunClock::TimeFactor() const {
  const float r = time_ / worldTime_;
  if (r < 3) {
    const float k = std::clamp(r / 3, 0.0f, 1.0f);
    return 1 + (GAIN_SPEED_FACTOR - 1) * k;
  }
  return GAIN_SPEED_FACTOR + std::min((time_ - 3 * worldTime_) / 20 * 0.1f, 2.0f);
}

float RunClock::SpeedFactor() const {
  float train = 1;
  switch (mode_) {
    case Mode::Hard: train = HardSpeedFactor; break;
    case Mode::Normal: train = NormalSpeedFactor; break;
    case Mode::Easy: train = EasySpeedFactor; break;
    default: return 1;
  }
  return train * TimeFactor();
}
