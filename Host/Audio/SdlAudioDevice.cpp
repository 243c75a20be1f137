#include "Host/Audio/SdlAudioDevice.h"

#include <SDL.h>

#include "Host/Audio/AudioMixer.h"
#include "Host/Platform/Platform.h"

namespace host {

namespace {
// About 11 ms a buffer: short enough that a switch click lands with the press.
constexpr Uint16 kBufferFrames = 512;
// Filled on the game's thread between frames (in a page), four frames' worth (43 ms) rides over
// a slow frame without a gap.
constexpr Uint16 kGameThreadBufferFrames = 2048;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
  auto device = OpenHeld(mixer, error);
  if (device) device->Start(mixer);
  return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenHeld(AudioMixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kAudioChannels;
  want.samples = platform::AudioCallsBackOnGameThread() ? kGameThreadBufferFrames : kBufferFrames;
  auto feed = std::make_unique<Feed>();
  feed->mixer = &mixer;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = feed.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always sees
  // 48 kHz stereo float and its frame counts stay exact.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device, std::move(feed)));
}

void SdlAudioDevice::Start(AudioMixer& mixer) {
  // A game thread that waited for room in the command ring would wait for itself.
  mixer.SetRendersOnGameThread(platform::AudioCallsBackOnGameThread());
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback to return, so the mixer is free afterwards.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetSpeed(float speed, float gain) {
  feed_->speed.store(speed, std::memory_order_relaxed);
  feed_->gain.store(gain, std::memory_order_relaxed);
}

void SdlAudioDevice::Callback(void* userdata, Uint8* stream, int bytes) {
  Feed& feed = *static_cast<Feed*>(userdata);
  const int frames = bytes / static_cast<int>(sizeof(float) * kAudioChannels);
  auto* out = reinterpret_cast<float*>(stream);
  const float speed = feed.speed.load(std::memory_order_relaxed), gain = feed.gain.load(std::memory_order_relaxed);
  if (speed != feed.stretch.speed() || gain != feed.stretch.gain()) feed.stretch.Set(speed, gain);
  if (speed == 1 && gain == 1) {
    feed.mixer->Render(out, frames);
    return;
  }
  feed.stretch.Pull(out, frames, [&feed](float* made, int n) { feed.mixer->Render(made, n); });
}

}  // namespace host
