#pragma once
// A step button of the world selector.

#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/Menus/StepButton.h"

class ClickChangeWorld : public StepButton {
  BOGIE_COMPONENT(ClickChangeWorld)
 public:
  host::Ref<MenuBackground> menu;  ///< the world selector

  void Fields(host::FieldVisitor& f) override {
    StepButton::Fields(f);
    f("menu", menu);
  }

 protected:
  void Step(bool up) override {
    if (menu) menu->Change(up);
  }
};
