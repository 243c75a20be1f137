/*
 * Maps the single parameter kMasterVolume to the mixer's group volume; other names return false
 * and change neither the mixer nor `value`.
 */
#include "Host/Audio/AudioMixerGroup.h"

namespace host {

bool AudioMixerGroup::SetFloat(const std::string& name, float value) const {
  if (name != kMasterVolume) {
    return false;
  }
  mixer_->SetGroupVolumeDb(group_, value);
  return true;
}

bool AudioMixerGroup::GetFloat(const std::string& name, float& value) const {
  if (name != kMasterVolume) {
    return false;
  }
  value = mixer_->GroupVolumeDb(group_);
  return true;
}

}  // namespace host
