#pragma once

#include <algorithm>
#include <cmath>

namespace host {

/// The quietest level a mixer group takes, in decibels; at or below it a group is silent.
inline constexpr float kSilentDecibels = -80.0f;
/// The loudest level a mixer group takes, in decibels.
inline constexpr float kMaxDecibels = 20.0f;

/// Linear gain of a level in decibels: 0 dB is 1, kSilentDecibels and below are exactly 0.
inline float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) {
    return 0.0f;
  }
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

}  // namespace host
