#pragma once

#include <array>
#include <cstdint>

#include "Host/Audio/InstrumentDefinition.h"
#include "Host/Audio/SongDefinition.h"

namespace host {

/// One sounding note: the instrument's oscillators through its envelope and filter.
class SynthVoice {
 public:
  /// Most oscillators one instrument may have.
  static constexpr int kMaxOscillators = 4;

  /// A voice for `note` on `instrument` (which must outlive it); `seed` fixes its noise.
  SynthVoice(const InstrumentDefinition& instrument, const NoteEvent& note, uint32_t seed);

  /// Adds the voice's next `frames` samples to `mono`; false once the note has died away.
  bool Render(float* mono, int frames);
  /// Seconds the voice sounds in all: the note plus its release.
  static double Lifetime(const InstrumentDefinition& instrument, const NoteEvent& note);

 private:
  void UpdateControls();
  float Oscillators();

  const InstrumentDefinition* instrument_;
  float baseNote_;
  float amplitude_;
  int64_t age_ = 0;
  int64_t noteOff_;
  int64_t end_;
  int64_t attackFrames_;
  float level_ = 0.0f;
  float decayCoefficient_;
  float releaseCoefficient_;
  std::array<double, kMaxOscillators> phase_{};
  std::array<float, kMaxOscillators> increment_{};
  std::array<float, kMaxOscillators> held_{};
  uint32_t noise_;
  float filterA1_ = 0.0f, filterA2_ = 0.0f, filterA3_ = 0.0f, filterK_ = 1.0f;
  float filterState1_ = 0.0f, filterState2_ = 0.0f;
};

}  // namespace host
