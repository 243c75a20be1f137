#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

/// Frames per second of every clip, of the synthesiser and of the mixer's output.
inline constexpr int kAudioSampleRate = 48000;
/// Channels of every clip and of the mixer's output, interleaved left then right.
inline constexpr int kAudioChannels = 2;

/// A stereo clip at kAudioSampleRate. Its length is fixed when it is made; its samples may be
/// written front to back by a synthesiser while the mixer already plays the part that is ready,
/// so a long song never holds up the frame that asked for it. The sample memory is taken with
/// the first written block, so a clip that is named but never played costs nothing.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  /// A clip of `frames` frames of which none is ready yet.
  AudioClip(std::string name, int64_t frames);

  /// A finished clip holding `interleaved` (two values between -1 and 1 per frame).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved);

  /// The clip's name (the content file it was made from, without extension).
  const std::string& Name() const { return name_; }
  /// Length in frames.
  int64_t Frames() const { return frames_; }
  /// Length in seconds.
  double Length() const { return static_cast<double>(frames_) / kAudioSampleRate; }
  /// Interleaved 16-bit samples (half the memory of floats, the resolution of a CD); read them
  /// only after ReadyFrames() said how many frames are final.
  const int16_t* Samples() const { return samples_.data(); }
  /// Multiplying a stored sample by this gives its value between -1 and 1.
  static constexpr float kToFloat = 1.0f / 32768.0f;
  /// The sample at `index` of the interleaved samples, between -1 and 1.
  float SampleAt(int64_t index) const { return samples_[static_cast<size_t>(index)] * kToFloat; }
  /// How many frames from the start hold their final samples; safe from any thread.
  int64_t ReadyFrames() const { return ready_.load(std::memory_order_acquire); }
  /// True when every frame is final.
  bool IsComplete() const { return ReadyFrames() == frames_; }

  /// Appends `count` frames (values between -1 and 1, clamped) right after the ready part and
  /// publishes them (writer thread only).
  void Append(const float* interleaved, int64_t count);
  /// Blocks the calling thread until every frame is final (never call from the audio callback).
  void WaitUntilComplete() const;

 private:
  std::string name_;
  int64_t frames_;
  std::vector<int16_t> samples_;
  std::atomic<int64_t> ready_{0};
};

}  // namespace host
