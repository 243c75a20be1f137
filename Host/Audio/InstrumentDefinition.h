#pragma once

#include <string>
#include <vector>

namespace host {

/// Shape of one oscillator of an instrument.
enum class Waveform { Sine, Triangle, Square, Saw, Noise };

/// One oscillator; an instrument sums its oscillators.
struct OscillatorDefinition {
  Waveform wave = Waveform::Square;
  float level = 1.0f;        ///< share of the instrument's sound
  float detuneCents = 0.0f;  ///< offset from the note, in cents
  int octave = 0;            ///< offset from the note, in octaves
  float duty = 0.5f;         ///< high part of a square's period, 0.05 to 0.95
};

/// Attack, decay, sustain, release: the loudness of a note over its life.
struct EnvelopeDefinition {
  float attack = 0.005f;  ///< seconds from silence to full
  float decay = 0.1f;     ///< seconds from full to (nearly) the sustain level
  float sustain = 0.8f;   ///< level held while the note lasts, 0 to 1
  float release = 0.05f;  ///< seconds from the note's end to silence
};

/// What the instrument's filter lets through.
enum class FilterKind { None, LowPass, HighPass, BandPass };

/// A resonant filter whose cutoff may start higher and fall back to its base over each note.
struct FilterDefinition {
  FilterKind kind = FilterKind::None;
  float cutoff = 20000.0f;        ///< base cutoff in Hz
  float resonance = 0.7f;         ///< Q; 0.7 is flat, higher rings
  float envelopeOctaves = 0.0f;   ///< how far above the base the cutoff starts at a note's onset
  float envelopeTime = 0.1f;      ///< seconds for that offset to fade away
};

/// A ping-pong echo on the instrument's output.
struct EchoDefinition {
  float delaySeconds = 0.0f;  ///< 0 for none
  float feedback = 0.0f;      ///< share of each repeat fed back, below 1
  float mix = 0.0f;           ///< level of the repeats against the dry sound
};

/// A synthesised instrument of a song or sound file.
struct InstrumentDefinition {
  std::string name{};                              ///< as the file names it
  std::vector<OscillatorDefinition> oscillators{};  ///< summed, at most SynthVoice::kMaxOscillators
  EnvelopeDefinition envelope{};                    ///< loudness over each note
  FilterDefinition filter{};                        ///< tone of each note
  EchoDefinition echo{};                            ///< repeats of the instrument's output
  float volume = 0.5f;          ///< loudness of a full-velocity note
  float pan = 0.0f;             ///< -1 left to +1 right
  float glideSemitones = 0.0f;  ///< each note starts this far off its pitch ...
  float glideTime = 0.05f;      ///< ... and slides in with this time constant (seconds)
  float vibratoRate = 0.0f;     ///< Hz
  float vibratoCents = 0.0f;    ///< depth
  float vibratoDelay = 0.0f;    ///< seconds into a note before the vibrato starts
  float drive = 0.0f;           ///< soft saturation, 0 for none
  float reverbSend = 0.0f;      ///< share sent to the file's reverb
  float defaultNote = 60.0f;    ///< note (MIDI number) that a drum hit or `x` plays
  float gate = 1.0f;            ///< share of a pattern step's length that a note is held
};

}  // namespace host
