#include "Host/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace host {

AudioClip::AudioClip(std::string name, int64_t frames)
    : name_(std::move(name)), frames_(std::max<int64_t>(frames, 0)) {}

namespace {
// Halves, quarters and the like are stored exactly; full scale is one step short of 1.
int16_t Quantise(float v) { return static_cast<int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved) {
  const auto frames = static_cast<int64_t>(interleaved.size() / kAudioChannels);
  auto clip = std::make_shared<AudioClip>(std::move(name), frames);
  clip->Append(interleaved.data(), frames);
  return clip;
}

void AudioClip::Append(const float* interleaved, int64_t count) {
  const int64_t first = ready_.load(std::memory_order_relaxed);
  if (count < 0 || first + count > frames_) {
    throw std::logic_error("AudioClip '" + name_ + "': append past the clip's end");
  }
  if (samples_.empty()) {
    // Taken before any frame is published, so no reader ever sees the buffer move.
    samples_.resize(static_cast<size_t>(frames_) * kAudioChannels);
  }
  std::transform(interleaved, interleaved + count * kAudioChannels, samples_.begin() + first * kAudioChannels, Quantise);
  ready_.store(first + count, std::memory_order_release);
  if (first + count == frames_) {
    ready_.notify_all();
  }
}

void AudioClip::WaitUntilComplete() const {
  for (int64_t ready = ReadyFrames(); ready < frames_; ready = ReadyFrames()) {
    ready_.wait(ready, std::memory_order_acquire);
  }
}

}  // namespace host
