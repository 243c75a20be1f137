#pragma once
// A preference switch of the menu: a press flips its preference through the controller and
// shows the value the controller kept (the pads stay on while the second train is locked).

#include "Host/Animation/Animator.h"
#include "Host/Audio/AudioClip.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Scripts/Run/Preferences.h"

class Logic;

class PreferenceSwitch : public host::Component {
  BOGIE_COMPONENT(PreferenceSwitch)
 public:
  /// Which preference a switch changes.
  using Which = Preference;

  Which preference = Which::Music;
  host::Asset<host::AudioClip> changeSound;  ///< played on every press
  host::Ref<host::GameObject> blocker;       ///< while active, presses are ignored

  void Fields(host::FieldVisitor& f) override {
    f("preference", preference);
    f("changeSound", changeSound);
    f("blocker", blocker);
  }
  void Start() override;
  void OnPointerDown(const host::PointerEvent&) override;

  /// The value shown.
  bool shown() const { return on; }

 private:
  host::Ref<Logic> l;
  host::Ref<host::Animator> anim;  // own, bool "state"
  bool on = false;
};

template <>
struct host::EnumValues<Preference> {
  using E = Preference;
  static constexpr std::pair<const char*, E> all[] = {{"Music", E::Music}, {"Sound", E::Sound}, {"GUI", E::GUI}, {"Record", E::Record}};
};
