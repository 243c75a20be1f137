/*
 * Delays sound through two ring buffers that share one cursor and feed each other, so repeats
 * switch sides.
 */
#include "Host/Audio/Echo.h"

#include <algorithm>
#include <cmath>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/Denormals.h"

namespace host {

Echo::Echo(const EchoDefinition& definition)
    : feedback_(std::clamp(definition.feedback, 0.0f, 0.95f)), mix_(std::max(definition.mix, 0.0f)) {
  const auto frames = static_cast<size_t>(std::lround(definition.delaySeconds * kAudioSampleRate));
  // Empty buffers mark the echo as off, and Process then returns at once.
  if (frames > 0 && mix_ > 0.0f) {
    left_.assign(frames, 0.0f);
    right_.assign(frames, 0.0f);
  }
}

double Echo::Tail(const EchoDefinition& definition) {
  if (definition.delaySeconds <= 0.0f || definition.mix <= 0.0f) {
    return 0.0;
  }
  // The floor of 0.01 keeps the logarithm finite at zero feedback. With feedback 0.5 and a 0.25 s
  // delay the tail is about 2.74 s.
  const double feedback = std::clamp(definition.feedback, 0.01f, 0.95f);
  // Repeats until the level is 60 dB down: delay × log(0.001) / log(feedback), plus the first one.
  return definition.delaySeconds * (1.0 + std::log(0.001) / std::log(feedback));
}

void Echo::Process(float* stereo, int frames) {
  if (left_.empty()) {
    return;
  }
  for (int i = 0; i < frames; ++i) {
    const float outLeft = left_[cursor_];
    const float outRight = right_[cursor_];
    const float in = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    // Input enters only the left ring, so the first repeat is left and the second right, scaled by
    // the feedback.
    left_[cursor_] = Flushed(in + feedback_ * outRight);
    right_[cursor_] = Flushed(feedback_ * outLeft);
    stereo[2 * i] += mix_ * outLeft;
    stereo[2 * i + 1] += mix_ * outRight;
    if (++cursor_ == left_.size()) {
      cursor_ = 0;
    }
  }
}

}  // namespace host
