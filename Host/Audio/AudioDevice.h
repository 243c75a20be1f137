#pragma once

#include <memory>

namespace host {

class AudioMixer;

/// Where the mixer's output goes: a sound card, or nowhere while time still passes.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Called once per frame with the clock's reading in seconds; a device without its own audio
  /// thread mixes up to exactly that moment, so every playing source moves on in step with it.
  virtual void AdvanceTo(double seconds) = 0;
  /// True when nothing reaches a speaker.
  virtual bool IsSilent() const = 0;
  /// The clock now reads `seconds` though that time did not pass: a device that mixes up to the
  /// clock's reading goes on from there, mixing nothing for the time skipped.
  virtual void SkipTo(double /*seconds*/) {}
  /// Holds the sound (true) or lets it play on (false); the mixer stands still meanwhile.
  virtual void SetPaused(bool) {}
  /// Plays the sound `speed` times as fast, pitch and tempo alike, at `gain`: a device with a clock
  /// of its own (a speaker's) then takes the sources on that much faster. One on the game's clock
  /// plays at the clock's pace already and leaves this alone.
  virtual void SetSpeed(float /*speed*/, float /*gain*/) {}
};

/// Which device OpenAudioDevice tries first.
enum class AudioOutput {
  Speakers,  ///< the SDL device; falls back to silence, saying so once, when there is none
  Silent,    ///< the null device (headless runs)
};

/// Opens the device for `output`, feeding it from `mixer`, which must outlive it.
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer, AudioOutput output);

}  // namespace host
