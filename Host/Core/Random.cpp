/*
 * Expands a seed into two state words and derives floats and integers from the stream they
 * produce.
 */
#include "Host/Core/Random.h"

namespace host {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  // Each call advances the local seed, so the two words come from different inputs.
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
}

uint64_t Random::Next() {
  // xorshift128+
  uint64_t a = s_[0];
  const uint64_t b = s_[1];
  s_[0] = b;
  a ^= a << 23;
  s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
  return s_[1] + b;
}

float Random::Value() {
  // 2^24 + 1 equally likely steps from 0 to 1 inclusive, all exact in single precision.
  constexpr uint64_t kSteps = (1u << 24) + 1;
  return static_cast<float>((Next() >> 11) % kSteps) / static_cast<float>(1u << 24);
}

int Random::Range(int lo, int hi) {
  // Returns without drawing, so an empty range leaves the sequence where it was.
  if (hi <= lo) return lo;
  // Widened first, because hi - lo can exceed an int: the full range gives 4294967295.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(Next() % span));
}

}  // namespace host
