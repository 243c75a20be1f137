#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <memory>
#include <string>

#include "Host/Audio/AudioDevice.h"
#include "Host/Audio/SpeedStretch.h"

namespace host {

/// The sound card through SDL: 48 kHz stereo float, mixed in SDL's audio callback.
class SdlAudioDevice final : public AudioDevice {
 public:
  /// Opens the default device fed by `mixer` and starts it; null with the reason in `error`
  /// when there is none.
  static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string& error);
  /// Opens it held: no callback runs, so this may run on any thread while the mixer plays
  /// elsewhere; Start lets it pull the sound.
  static std::unique_ptr<SdlAudioDevice> OpenHeld(AudioMixer& mixer, std::string& error);
  /// From now on SDL's thread, not the game's, renders `mixer` (the one it was opened with).
  void Start(AudioMixer& mixer);
  /// Closes the device; no callback runs afterwards.
  ~SdlAudioDevice() override;

  /// Nothing to do: SDL's own thread pulls the sound.
  void AdvanceTo(double) override {}
  /// False: sound reaches SDL's device.
  bool IsSilent() const override { return false; }
  /// Stops SDL's thread pulling the sound, or lets it go on.
  void SetPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }
  /// From SDL's next buffer on, the mixer plays `speed` times as fast, at `gain`.
  void SetSpeed(float speed, float gain) override;

 private:
  // Frames of the mixer a stretched buffer takes at a time: 8x a native buffer in one go.
  static constexpr int kStretchPull = 4096;
  // What SDL's thread renders from: the mixer and the speed it plays at, set by the game's thread.
  struct Feed {
    AudioMixer* mixer = nullptr;
    std::atomic<float> speed{1}, gain{1};
    SpeedStretch stretch{kStretchPull};
  };
  SdlAudioDevice(SDL_AudioDeviceID device, std::unique_ptr<Feed> feed) : device_(device), feed_(std::move(feed)) {}
  static void Callback(void* feed, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_;
  std::unique_ptr<Feed> feed_;
};

}  // namespace host
