#include "Scripts/World/Background/PatternColor.h"

#include <cmath>

namespace {
// Written so that a NaN channel reads as 0 rather than reaching the conversion; nearbyint rounds
// in the current mode, which the game never changes from to-nearest-even.
uint8_t ToByte(float v) {
  const float clamped = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
  return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
}
}  // namespace

Color32 ToColor32(host::Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
