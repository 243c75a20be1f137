#pragma once
// A developer's button in the menu: unlocks everything, or resets all progress once everything
// is unlocked. The scene shows it only in a development run.

#include "Host/Core/Component.h"

class Logic;

class DebugRestartAchievements : public host::Component {
  BOGIE_COMPONENT(DebugRestartAchievements)
 public:
  void Start() override;
  void OnPointerDown(const host::PointerEvent&) override;

 private:
  host::Ref<Logic> l;
};
