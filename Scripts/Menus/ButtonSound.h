#pragma once
// The click of a menu button that has no sound of its own (back, credits, the game service, the
// store page and its panel, start, the leaderboard stars, the controls): a press, by click, tap,
// or Return or a pad's A on the focused control, plays the game's button sound, so every screen a
// button opens answers with a sound. Switches and steps keep their own sounds instead.

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"
#include "Host/Core/Runtime.h"
#include "Scripts/Logic.h"

class ButtonSound : public host::Component {
  BOGIE_COMPONENT(ButtonSound)
 public:
  host::Ref<host::GameObject> blocker;  ///< scene: while it is active the button is blocked, and silent

  void Fields(host::FieldVisitor& f) override { f("blocker", blocker); }
  void Start() override { l_ = Logic::Find(runtime()); }
  void OnPointerDown(const host::PointerEvent&) override {
    if (l_ && !(blocker && blocker->activeInHierarchy())) l_->PlayButtonPressSound();
  }

 private:
  host::Ref<Logic> l_;
};
