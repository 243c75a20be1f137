#pragma once

#include <array>
#include <vector>

#include "Host/Audio/SongDefinition.h"

namespace host {

/// A stereo room: parallel damped comb filters into series all-pass filters per channel, the
/// classic Schroeder-Moorer design. Mono in, stereo out.
class Reverb {
 public:
  /// A reverb as defined.
  explicit Reverb(const ReverbDefinition& definition);
  /// Adds the reverb of `send` (mono, `frames` long) to the interleaved stereo `out`.
  void Process(const float* send, float* out, int frames);
  /// Seconds until the room has fallen silent enough to cut.
  static double Tail(const ReverbDefinition& definition);

 private:
  struct Comb {
    std::vector<float> line;
    size_t cursor = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    size_t cursor = 0;
  };
  static constexpr size_t kCombs = 8;
  static constexpr size_t kAllPasses = 4;

  std::array<std::array<Comb, kCombs>, 2> combs_;
  std::array<std::array<AllPass, kAllPasses>, 2> allPasses_;
  float feedback_, damp_, wet_;
};

}  // namespace host
