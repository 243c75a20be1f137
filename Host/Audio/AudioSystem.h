#pragma once

#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Host/Audio/AudioDevice.h"
#include "Host/Audio/AudioLibrary.h"
#include "Host/Audio/AudioMixer.h"
#include "Host/Audio/AudioMixerGroup.h"
#include "Host/Audio/SpeedStretch.h"
#include "Host/Core/Subsystem.h"

namespace host {

class AudioSystem;
class Runtime;
class SdlAudioDevice;

/// How the audio of a runtime is set up.
struct AudioSystemDef {
  std::filesystem::path folder;  ///< the songs and sounds (Content/Audio)
  AudioOutput output = AudioOutput::Silent;
  std::vector<std::string> groups = {"music", "sounds"};  ///< the mixer groups content may name
  /// When set, the mix goes into this WAV file (written as the audio closes) instead of to
  /// `output`, on the clock of the frames: how a run's whole mix is measured.
  std::filesystem::path capture{};
  /// When set, the mix goes instead into that system's capture, as heard at the playback speed:
  /// a runtime played inside another (a replay watched) is heard in the capture of the one it is
  /// shown in. Its clock still moves the sources, so they keep in step with it.
  AudioSystem* captureInto = nullptr;
};

/// The runtime's audio: the mixer, its device, the clip library and the mixer groups. Content
/// names clips and groups through the asset libraries it installs. Each frame it moves a device
/// without its own thread on to the clock, so music positions follow the frames exactly.
class AudioSystem final : public Subsystem {
 public:
  /// Reads every song and sound (throws AudioFileError on a bad one) and opens the device. The
  /// speakers open on a thread of their own, so a start-up never waits for SDL probing for a
  /// sound card (a tenth of a second where there is none): until they are open the null device
  /// keeps the sources moving with the clock, and the first frame after they are takes them.
  AudioSystem(Runtime& runtime, AudioSystemDef def);
  /// Closes the device before the mixer and the clips it plays go away, then writes the
  /// capture, if any (saying so on standard error when it cannot).
  ~AudioSystem() override;

  /// After LateUpdate: a device without its own thread mixes up to the frame's clock. That is
  /// the unscaled clock, as a speaker keeps playing while the game is paused at time scale 0.
  void FrameEnd() override;
  /// A replayed run starts at its recorded clock: the device goes on from there.
  void ClockRestored() override;

  /// The mixer.
  AudioMixer& mixer() { return mixer_; }
  /// The songs and sounds.
  AudioLibrary& library() { return library_; }
  /// Where the sound was asked to go (speakers may still be opening, or missing).
  AudioOutput output() const { return output_; }
  /// Holds the sound (true) or lets it play on (false), also on speakers that open later.
  void HoldSound(bool held);
  /// While the sound is held and its clock stands still (a paused watch), `seconds` of the wall's
  /// pass: the capture it hands on holds them as the silence a speaker played.
  void PassHeldTime(double seconds);
  /// Where the sound goes.
  AudioDevice& device() { return *device_; }
  /// Waits until the speakers' opening has ended and takes what it found (done at once when
  /// nothing is being opened).
  void SettleDevice();
  /// The group of that name, or null.
  const AudioMixerGroup* FindGroup(const std::string& name) const;
  /// Plays everything `speed` times as fast, pitch and tempo alike, at `gain` (a factor): the
  /// sound of a clock run faster or slower than the wall's, as a watched replay's is, heard in
  /// step with it on speakers and in a capture.
  void SetPlaybackSpeed(float speed, float gain = 1);
  /// True when the mix goes into a WAV file.
  bool capturing() const { return !capture_.empty(); }
  /// Adds `frames` interleaved stereo frames to the capture.
  void AddToCapture(const float* stereo, int frames);

 private:
  /// Names this system's clips (of `folder`) and mixer groups in its runtime's content.
  void InstallFinders(const std::string& folder);

  Runtime& runtime_;
  AudioMixer mixer_;
  AudioLibrary library_;
  std::deque<AudioMixerGroup> groups_;
  std::filesystem::path capture_;
  std::vector<float> captured_;
  std::unique_ptr<AudioDevice> device_;
  bool held_ = false;
  float speed_ = 1, gain_ = 1;
  AudioSystem* captureInto_ = nullptr;
  SpeedStretch captureStretch_;  // the mix handed to another system's capture, as heard
  std::vector<float> stretched_;
  double heldFrames_ = 0;  // wall time held, in frames not yet handed on as silence
  AudioOutput output_ = AudioOutput::Silent;
  struct Opened {
    std::unique_ptr<SdlAudioDevice> device;
    std::string error;
  };
  void TakeOpened();
  std::future<Opened> opening_;  ///< the speakers being opened
};

}  // namespace host
