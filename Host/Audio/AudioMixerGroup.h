#pragma once

#include <string>

#include "Host/Audio/AudioMixer.h"

namespace host {

/// A mixer group as content names it ("music", "sounds"): the asset that sources route to, with
/// the one exposed parameter "MasterVolume" in decibels (0 full, -80 silent).
class AudioMixerGroup {
 public:
  /// The name of the exposed volume parameter.
  static constexpr const char* kMasterVolume = "MasterVolume";

  /// The group `group` of `mixer`, which must outlive this.
  AudioMixerGroup(AudioMixer& mixer, GroupId group) : mixer_(&mixer), group_(group) {}

  /// Sets an exposed parameter; false (and nothing changes) for a name other than "MasterVolume".
  bool SetFloat(const std::string& name, float value) const;
  /// Reads an exposed parameter into `value`; false for a name other than "MasterVolume".
  bool GetFloat(const std::string& name, float& value) const;
  /// The group's name.
  const std::string& name() const { return mixer_->GroupName(group_); }
  /// The group's index in its mixer.
  GroupId id() const { return group_; }

 private:
  AudioMixer* mixer_;
  GroupId group_;
};

}  // namespace host
