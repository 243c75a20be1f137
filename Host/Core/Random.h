#pragma once
// The game's one random source: seedable, so a run with a seed and an input script repeats exactly.

#include <array>
#include <cstdint>

namespace host {

class Random {
 public:
  /// A source seeded with `seed`.
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  /// Restarts the sequence from `seed`.
  void Seed(uint64_t seed);
  /// Uniform float in [0, 1], both ends possible.
  float Value();
  /// Uniform integer in [lo, hi); lo when the range is empty.
  int Range(int lo, int hi);
  /// Uniform float in [lo, hi], both ends possible.
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  /// The next raw 64 bits.
  uint64_t Next();
  /// Where the sequence stands; Restore(state()) later repeats what followed.
  std::array<uint64_t, 2> state() const { return {s_[0], s_[1]}; }
  /// Puts the sequence back where a state was taken.
  void Restore(const std::array<uint64_t, 2>& s) {
    s_[0] = s[0];
    s_[1] = s[1];
  }

 private:
  uint64_t s_[2];
};

}  // namespace host
