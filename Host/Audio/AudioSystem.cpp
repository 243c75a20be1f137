#include "Host/Audio/AudioSystem.h"

#include "Host/Core/Assets.h"
#include "Host/Core/Runtime.h"

namespace host {

namespace {
// The asset finders are process-wide; only the audio system that installed them removes them.
const AudioSystem*& FinderOwner() {
  static const AudioSystem* owner = nullptr;
  return owner;
}
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, AudioSystemDef def)
    : runtime_(runtime), library_(def.folder) {
  for (const std::string& name : def.groups) {
    groups_.emplace_back(mixer_, mixer_.CreateGroup(name));
  }
  device_ = OpenAudioDevice(mixer_, def.output);
  const std::string folder = def.folder.string();
  FinderOwner() = this;
  AssetLibrary<AudioClip>::SetFinder([this, folder](const std::string& name, std::string& error) -> const AudioClip* {
    const auto clip = library_.Get(name);
    if (!clip) {
      error = "no song or sound \"" + name + "\" in " + folder;
    }
    return clip.get();
  });
  AssetLibrary<AudioMixerGroup>::SetFinder(
      [this](const std::string& name, std::string& error) -> const AudioMixerGroup* {
        const AudioMixerGroup* group = FindGroup(name);
        if (!group) {
          error = "no mixer group \"" + name + "\"";
        }
        return group;
      });
}

AudioSystem::~AudioSystem() {
  if (FinderOwner() == this) {
    AssetLibrary<AudioClip>::SetFinder(nullptr);
    AssetLibrary<AudioMixerGroup>::SetFinder(nullptr);
    FinderOwner() = nullptr;
  }
  device_.reset();
}

void AudioSystem::FrameEnd() { device_->AdvanceTo(runtime_.time().unscaledTime()); }

const AudioMixerGroup* AudioSystem::FindGroup(const std::string& name) const {
  for (const AudioMixerGroup& group : groups_) {
    if (group.name() == name) {
      return &group;
    }
  }
  return nullptr;
}

}  // namespace host
