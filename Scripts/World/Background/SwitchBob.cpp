/*
 * Eases two values towards their targets by a share of the remaining gap, and computes a fading
 * sine swing.
 */
#include "Scripts/World/Background/SwitchBob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void SwitchBob::Step(int frontState, int backState, float g, float frameTime) {
  // The clamp prevents overshoot: 0.1 s closes half the gap, 0.2 s or more closes all of it.
  const float k = std::clamp(5.0f * frameTime, 0.0f, 1.0f);
  controlDeltaY += (static_cast<float>(frontState + backState) * 0.5f - controlDeltaY) * k;
  // With no request the bob still follows the beat, upwards.
  const float sigma = controlDeltaY >= 0 ? 1.0f : -1.0f;
  deltaY += (g * controlDeltaY * 0.5f + sigma * g * 0.5f - deltaY) * k;
}

float SwitchBob::Sway(float sinceCrash) {
  return std::sin(std::numbers::pi_v<float> * sinceCrash) * (1.0f - std::min(std::max(sinceCrash / 3.0f, 0.0f), 1.0f));
}
