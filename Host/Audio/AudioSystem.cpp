#include "Host/Audio/AudioSystem.h"

#include <chrono>
#include <iostream>
#include <vector>

#include "Host/Audio/NullAudioDevice.h"
#include "Host/Audio/SdlAudioDevice.h"
#include "Host/Audio/WavFile.h"
#include "Host/Core/Assets.h"
#include "Host/Core/Runtime.h"
#include "Host/Platform/Platform.h"

namespace host {

namespace {
constexpr std::chrono::microseconds kPumpBudget{4000};
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, AudioSystemDef def)
    : runtime_(runtime), library_(def.folder) {
  for (const std::string& name : def.groups) {
    groups_.emplace_back(mixer_, mixer_.CreateGroup(name));
  }
  capture_ = def.capture;
  output_ = capture_.empty() ? def.output : AudioOutput::Silent;
  if (!capture_.empty()) {
    device_ = std::make_unique<NullAudioDevice>(
        mixer_, [this](const float* stereo, int frames) { AddToCapture(stereo, frames); });
  } else if (AudioSystem* into = def.captureInto) {
    captureInto_ = into;
    output_ = AudioOutput::Silent;
    device_ = std::make_unique<NullAudioDevice>(mixer_, [this, into](const float* stereo, int frames) {
      stretched_.resize(static_cast<size_t>(captureStretch_.MostOut(frames)) * kAudioChannels);
      into->AddToCapture(stretched_.data(), captureStretch_.Process(stereo, frames, stretched_.data()));
    });
  } else if (def.output == AudioOutput::Speakers && platform::HasThreads()) {
    // Opening the device takes a while, so it opens on a thread meanwhile; without threads (a
    // page, whose browser opens sound at once) it opens here and now.
    device_ = std::make_unique<NullAudioDevice>(mixer_);
    opening_ = std::async(std::launch::async, [&mixer = mixer_] {
      Opened o;
      o.device = SdlAudioDevice::OpenHeld(mixer, o.error);
      return o;
    });
  } else {
    device_ = OpenAudioDevice(mixer_, def.output);
  }
  InstallFinders(def.folder.string());
}

void AudioSystem::InstallFinders(const std::string& folder) {
  AssetLibrary<AudioClip>::SetFinder(runtime_, [this, folder](const std::string& name, std::string& error) -> const AudioClip* {
    const auto clip = library_.Get(name);
    if (!clip) {
      error = "no song or sound \"" + name + "\" in " + folder;
    }
    return clip.get();
  });
  AssetLibrary<AudioMixerGroup>::SetFinder(
      runtime_, [this](const std::string& name, std::string& error) -> const AudioMixerGroup* {
        const AudioMixerGroup* group = FindGroup(name);
        if (!group) {
          error = "no mixer group \"" + name + "\"";
        }
        return group;
      });
}

AudioSystem::~AudioSystem() {
  AssetLibrary<AudioClip>::SetFinder(runtime_, nullptr);
  AssetLibrary<AudioMixerGroup>::SetFinder(runtime_, nullptr);
  // A device still opening is waited for and closed before the mixer it would feed goes.
  if (opening_.valid()) opening_.get();
  device_.reset();
  if (!capture_.empty()) {
    try {
      WavFile::Write(*AudioClip::FromSamples("capture", std::move(captured_)), capture_);
    } catch (const std::exception& e) {
      std::cerr << "audio: the capture is lost: " << e.what() << "\n";
    }
  }
}

void AudioSystem::FrameEnd() {
  // A headless clock runs far ahead of the synthesiser, as a player's never does; a capture waits
  // for the clips that are playing so it holds what a speaker would have played.
  if (!capture_.empty() || captureInto_) library_.WaitForRequested();
  // Without an audio render thread the frame makes the next part of the playing songs: a few
  // milliseconds of work, ahead of the device by far more than one frame's sound.
  library_.Pump(kPumpBudget);
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeOpened();
  device_->AdvanceTo(runtime_.time().unscaledTime());
}

void AudioSystem::ClockRestored() {
  // A run recorded after hours in the menu starts its replay there: mixing those hours of
  // nothing would hold up its first frame for as long.
  device_->SkipTo(runtime_.time().unscaledTime());
}

void AudioSystem::HoldSound(bool held) {
  held_ = held;
  device_->SetPaused(held);
}

void AudioSystem::SetPlaybackSpeed(float speed, float gain) {
  speed_ = speed;
  gain_ = gain;
  device_->SetSpeed(speed, gain);
  captureStretch_.Set(speed, gain);
}

void AudioSystem::PassHeldTime(double seconds) {
  if (!held_ || !captureInto_ || !(seconds > 0)) return;
  heldFrames_ += seconds * kAudioSampleRate;
  const auto frames = static_cast<size_t>(heldFrames_);
  heldFrames_ -= static_cast<double>(frames);
  stretched_.assign(frames * kAudioChannels, 0.0f);
  captureInto_->AddToCapture(stretched_.data(), static_cast<int>(frames));
}

void AudioSystem::AddToCapture(const float* stereo, int frames) {
  captured_.insert(captured_.end(), stereo, stereo + static_cast<size_t>(frames) * kAudioChannels);
}

void AudioSystem::SettleDevice() {
  if (opening_.valid()) TakeOpened();
}

void AudioSystem::TakeOpened() {
  Opened o = opening_.get();
  if (!o.device) {
    std::cerr << "audio: no sound device (" << o.error << "); the game plays silently\n";
    return;
  }
  // The null device has mixed up to this frame; from here SDL's thread pulls the sound, and the
  // sources play on from where they are.
  device_.reset();
  o.device->Start(mixer_);
  device_ = std::move(o.device);
  if (held_) device_->SetPaused(true);
  device_->SetSpeed(speed_, gain_);
}

const AudioMixerGroup* AudioSystem::FindGroup(const std::string& name) const {
  for (const AudioMixerGroup& group : groups_) {
    if (group.name() == name) {
      return &group;
    }
  }
  return nullptr;
}

}  // namespace host
