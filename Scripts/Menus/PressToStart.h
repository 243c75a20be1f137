#pragma once
// The title screen's start: a press, Return or Space after the first second goes on.

#include "Host/Audio/AudioClip.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class PressToStart : public host::Component {
  BOGIE_COMPONENT(PressToStart)
 public:
  int level = -1;                          ///< the scene to load; negative: the next one
  host::Asset<host::AudioClip> titleSound;
  float time = 0;

  void Fields(host::FieldVisitor& f) override {
    f("level", level);
    f("titleSound", titleSound);
  }
  void Start() override;
  void Update() override;
  void OnPointerDown(const host::PointerEvent&) override { Press(); }

  /// Goes on, unless the screen has shown for less than a second.
  void Press();
};
