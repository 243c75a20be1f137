#pragma once

#include <SDL_audio.h>

#include <memory>
#include <string>

#include "Host/Audio/AudioDevice.h"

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

 private:
  explicit SdlAudioDevice(SDL_AudioDeviceID device) : device_(device) {}
  static void Callback(void* mixer, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_;
};

}  // namespace host
