/*
 * Synthesises one note of an instrument as mono samples and mixes them into the caller's buffer.
 * The constructor turns the note and envelope times into frame counts and per-frame coefficients,
 * then Render runs each frame through oscillators, drive, filter and envelope in that order. Pitch
 * and filter settings are refreshed from the note's age every few frames, so output does not
 * depend on how the caller splits its blocks. The voice keeps a pointer to the instrument, which
 * must therefore outlive it.
 */
#include "Host/Audio/SynthVoice.h"

#include <algorithm>
#include <cmath>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/Denormals.h"

namespace host {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(kAudioSampleRate);
// Pitch, vibrato and filter sweeps change slowly: recomputing them every 16 frames is inaudible
// and keeps the exp, pow and tan calls off the per-sample path.
constexpr int kControlFrames = 16;
// Shortest edges: an instant start or stop would click.
constexpr float kMinAttack = 0.0005f;
constexpr float kMinRelease = 0.002f;

// Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880 Hz; fractions are fine, as glide
// and vibrato need.
float NoteFrequency(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// Band-limited step correction, so saws and squares do not alias into whistles at high notes.
float PolyBlep(float t, float dt) {
  // Just after the wrap the correction climbs from -1 at t = 0 to 0 at t = dt; just before it,
  // from 0 to 1. Elsewhere it is 0, and a dt of 0 reaches neither division.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// tanh, close enough for saturation and much cheaper.
float SoftClip(float x) {
  // The curve reaches exactly 1 at x = 3 (3 * 36 / 108), so the cut-off joins it without a step.
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

uint32_t NextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

SynthVoice::SynthVoice(const InstrumentDefinition& instrument, const NoteEvent& note, uint32_t seed)
    : instrument_(&instrument),
      baseNote_(note.note),
      amplitude_(note.velocity * instrument.volume),
      noteOff_(static_cast<int64_t>(std::llround(note.duration * kAudioSampleRate))),
      end_(static_cast<int64_t>(std::llround(Lifetime(instrument, note) * kAudioSampleRate))),
      attackFrames_(std::max<int64_t>(
          std::llround(std::max(instrument.envelope.attack, kMinAttack) * kAudioSampleRate), 1)),
      // Decay and release are exponential: they reach 1% (decay) and 0.1% (release) of the way
      // at their stated times, the way plucked and struck sounds die away.
      decayCoefficient_(std::exp(-4.6f / (std::max(instrument.envelope.decay, kMinAttack) * kRate))),
      releaseCoefficient_(
          std::exp(-6.9f / (std::max(instrument.envelope.release, kMinRelease) * kRate))),
      noise_(seed * 2654435761u + 0x9e3779b9u) {
  // A xorshift state of 0 stays 0 for ever, which would freeze the noise at -1.
  if (noise_ == 0) {
    noise_ = 1;
  }
  for (size_t i = 0; i < instrument.oscillators.size() && i < phase_.size(); ++i) {
    // The top 24 bits fit a float exactly and map to -1 up to just under 1.
    held_[i] = static_cast<float>(NextRandom(noise_) >> 8) / 8388608.0f - 1.0f;
  }
  UpdateControls();
}

double SynthVoice::Lifetime(const InstrumentDefinition& instrument, const NoteEvent& note) {
  // A negative duration counts as 0. A 0.5 s note with a 0.2 s release lives 0.7 s.
  return std::max(note.duration, 0.0) + std::max(instrument.envelope.release, kMinRelease);
}

void SynthVoice::UpdateControls() {
  const InstrumentDefinition& in = *instrument_;
  const float seconds = static_cast<float>(age_) / kRate;
  float note = baseNote_;
  // The pitch starts glideSemitones away and closes in on the note: from -12, about 4.4 semitones
  // remain after glideTime.
  if (in.glideSemitones != 0.0f) {
    note += in.glideSemitones * std::exp(-seconds / std::max(in.glideTime, 0.001f));
  }
  if (in.vibratoCents != 0.0f && seconds > in.vibratoDelay) {
    // Vibrato time counts from the end of the delay, so the sine and its fade both start at 0 and
    // the pitch does not jump.
    const float into = seconds - in.vibratoDelay;
    const float fadeIn = std::min(into / 0.15f, 1.0f);
    note += fadeIn * in.vibratoCents / 100.0f * std::sin(2.0f * kPi * in.vibratoRate * into);
  }
  const float frequency = NoteFrequency(note);
  for (size_t i = 0; i < in.oscillators.size() && i < phase_.size(); ++i) {
    const OscillatorDefinition& osc = in.oscillators[i];
    float f = frequency * std::exp2(static_cast<float>(osc.octave) + osc.detuneCents / 1200.0f);
    if (osc.wave == Waveform::Noise) {
      // Noise picks a new value eight times per period (at most once per frame): low notes
      // rumble, high notes hiss.
      increment_[i] = std::min(8.0f * f / kRate, 1.0f);
    } else {
      increment_[i] = std::min(f / kRate, 0.5f);
    }
  }
  if (in.filter.kind != FilterKind::None) {
    float cutoff = in.filter.cutoff;
    if (in.filter.envelopeOctaves != 0.0f) {
      cutoff *= std::exp2(in.filter.envelopeOctaves *
                          std::exp(-seconds / std::max(in.filter.envelopeTime, 0.001f)));
    }
    // The tangent below shoots up towards half the sample rate, so the cutoff stays under it.
    cutoff = std::clamp(cutoff, 20.0f, 0.45f * kRate);
    const float g = std::tan(kPi * cutoff / kRate);
    filterK_ = 1.0f / std::max(in.filter.resonance, 0.1f);
    filterA1_ = 1.0f / (1.0f + g * (g + filterK_));
    filterA2_ = g * filterA1_;
    filterA3_ = g * filterA2_;
  }
}

float SynthVoice::Oscillators() {
  const InstrumentDefinition& in = *instrument_;
  float sum = 0.0f;
  const size_t count = std::min(in.oscillators.size(), phase_.size());
  for (size_t i = 0; i < count; ++i) {
    const OscillatorDefinition& osc = in.oscillators[i];
    const float t = static_cast<float>(phase_[i]);
    const float dt = increment_[i];
    float value = 0.0f;
    switch (osc.wave) {
      case Waveform::Sine:
        value = std::sin(2.0f * kPi * t);
        break;
      case Waveform::Triangle:
        value = 1.0f - 4.0f * std::fabs(t - 0.5f);
        break;
      case Waveform::Saw:
        value = 2.0f * t - 1.0f - PolyBlep(t, dt);
        break;
      case Waveform::Square: {
        value = t < osc.duty ? 1.0f : -1.0f;
        value += PolyBlep(t, dt);
        // The falling edge lies at t = duty, so the phase is shifted to put its wrap there: with
        // duty 0.25, t = 0.25 gives 1.25 - 0.25 = 1, wrapped to 0.
        float shifted = t + 1.0f - osc.duty;
        shifted -= std::floor(shifted);
        value -= PolyBlep(shifted, dt);
        // A narrow pulse sits off centre; centring it keeps the mix free of a DC offset.
        value -= 2.0f * osc.duty - 1.0f;
        break;
      }
      case Waveform::Noise:
        value = held_[i];
        break;
    }
    sum += osc.level * value;
    phase_[i] += dt;
    // One subtraction is enough, since no increment exceeds 1.
    if (phase_[i] >= 1.0) {
      phase_[i] -= 1.0;
      if (osc.wave == Waveform::Noise) {
        held_[i] = static_cast<float>(NextRandom(noise_) >> 8) / 8388608.0f - 1.0f;
      }
    }
  }
  return sum;
}

// Adds to `mono`, so voices can share a buffer that the caller clears first. Returns false once
// the note has ended, leaving any later frames untouched.
bool SynthVoice::Render(float* mono, int frames) {
  const InstrumentDefinition& in = *instrument_;
  const float sustain = std::clamp(in.envelope.sustain, 0.0f, 1.0f);
  const float drive = 1.0f + 4.0f * in.drive;
  // Gives back part of the boost: drive 0.75 multiplies by 4, then scales by 0.5, so quiet input
  // doubles while peaks stay within 0.5.
  const float driveGain = 1.0f / std::sqrt(drive);
  for (int i = 0; i < frames; ++i) {
    if (age_ >= end_) {
      return false;
    }
    if (age_ % kControlFrames == 0) {
      UpdateControls();
    }
    if (age_ < noteOff_) {
      if (age_ < attackFrames_) {
        level_ = static_cast<float>(age_ + 1) / static_cast<float>(attackFrames_);
      } else {
        level_ = sustain + (level_ - sustain) * decayCoefficient_;
      }
    } else {
      // Release fades from whatever level was reached, so a note ending during its attack does not
      // jump.
      level_ *= releaseCoefficient_;
    }
    float x = Oscillators();
    if (in.drive > 0.0f) {
      x = SoftClip(x * drive) * driveGain;
    }
    if (in.filter.kind != FilterKind::None) {
      // Both outputs are computed from the old states before either is updated; v1 is the
      // band-pass and v2 the low-pass.
      const float v3 = x - filterState2_;
      const float v1 = filterA1_ * filterState1_ + filterA2_ * v3;
      const float v2 = filterState2_ + filterA2_ * filterState1_ + filterA3_ * v3;
      filterState1_ = Flushed(2.0f * v1 - filterState1_);
      filterState2_ = Flushed(2.0f * v2 - filterState2_);
      switch (in.filter.kind) {
        case FilterKind::LowPass: x = v2; break;
        case FilterKind::BandPass: x = v1; break;
        case FilterKind::HighPass: x = x - filterK_ * v1 - v2; break;
        case FilterKind::None: break;
      }
    }
    mono[i] += x * level_ * amplitude_;
    ++age_;
  }
  return age_ < end_;
}

}  // namespace host
