#include "Host/Audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Host/Audio/AudioMixer.h"

namespace host {

namespace {
constexpr int kChunkFrames = 1024;
int64_t FrameAt(double seconds) { return static_cast<int64_t>(std::llround(std::max(seconds, 0.0) * kAudioSampleRate)); }
}  // namespace

NullAudioDevice::NullAudioDevice(AudioMixer& mixer, Listener listener)
    : mixer_(mixer), listener_(std::move(listener)), scratch_(static_cast<size_t>(kChunkFrames) * kAudioChannels) {
  mixer_.SetRendersOnGameThread(true);
}

NullAudioDevice::~NullAudioDevice() { mixer_.SetRendersOnGameThread(false); }

void NullAudioDevice::SkipTo(double seconds) { framesMixed_ = FrameAt(seconds); }

void NullAudioDevice::AdvanceTo(double seconds) {
  // Counting from the clock's absolute reading, not adding up frame times, keeps the device
  // exact however long it runs.
  const int64_t target = FrameAt(seconds);
  while (framesMixed_ < target) {
    const int chunk = static_cast<int>(std::min<int64_t>(target - framesMixed_, kChunkFrames));
    mixer_.Render(scratch_.data(), chunk);
    if (listener_) listener_(scratch_.data(), chunk);
    framesMixed_ += chunk;
  }
}

}  // namespace host
