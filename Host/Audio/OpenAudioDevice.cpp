/*
 * Tries the speakers when asked and otherwise, or when they fail to open, returns a null device,
 * so the caller gets a device to drive either way.
 */
#include <iostream>
#include <string>

#include "Host/Audio/AudioDevice.h"
#include "Host/Audio/NullAudioDevice.h"
#include "Host/Audio/SdlAudioDevice.h"

namespace host {

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer, AudioOutput output) {
  if (output == AudioOutput::Speakers) {
    std::string error;
    if (auto device = SdlAudioDevice::Open(mixer, error)) {
      return device;
    }
    std::cerr << "audio: no sound device (" << error << "); the game plays silently\n";
  }
  return std::make_unique<NullAudioDevice>(mixer);
}

}  // namespace host
