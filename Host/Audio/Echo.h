#pragma once

#include <vector>

#include "Host/Audio/InstrumentDefinition.h"

namespace host {

/// A ping-pong echo: repeats alternate between left and right, each `feedback` times the last.
class Echo {
 public:
  /// An echo as defined (no effect when the delay is 0).
  explicit Echo(const EchoDefinition& definition);
  /// Adds the repeats of the interleaved stereo `frames` in place.
  void Process(float* stereo, int frames);
  /// Seconds until the repeats have fallen by 60 dB.
  static double Tail(const EchoDefinition& definition);

 private:
  std::vector<float> left_, right_;
  size_t cursor_ = 0;
  float feedback_, mix_;
};

}  // namespace host
