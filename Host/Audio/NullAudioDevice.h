#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Host/Audio/AudioDevice.h"

namespace host {

/// A device without sound hardware: each AdvanceTo mixes, on the calling thread, exactly the
/// frames between the last reading of the clock and this one, and throws the result away, so
/// playback positions (and every timer that reads them) run as they would on a speaker,
/// reproducibly. A 1/60 s frame is exactly 800 frames. A listener may take the mix instead, to
/// record what a run would have sounded like.
class NullAudioDevice final : public AudioDevice {
 public:
  /// Receives each mixed chunk: `frames` interleaved stereo frames.
  using Listener = std::function<void(const float* stereo, int frames)>;

  /// A device fed by `mixer`, which must outlive it; `listener`, when given, gets every chunk.
  explicit NullAudioDevice(AudioMixer& mixer, Listener listener = {});
  /// Hands the mixer back to a device with its own thread.
  ~NullAudioDevice() override;

  /// Mixes up to frame round(seconds × 48000) of the device's life.
  void AdvanceTo(double seconds) override;
  /// Counts the frames up to round(seconds × 48000) as mixed (none are).
  void SkipTo(double seconds) override;
  /// Always true.
  bool IsSilent() const override { return true; }
  /// Frames mixed since the device opened.
  int64_t FramesMixed() const { return framesMixed_; }

 private:
  AudioMixer& mixer_;
  Listener listener_;
  int64_t framesMixed_ = 0;
  std::vector<float> scratch_;
};

}  // namespace host
