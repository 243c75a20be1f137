#pragma once
// A step button of the train selector.

#include "Scripts/Menus/MenuRails.h"
#include "Scripts/Menus/StepButton.h"

class ClickChangeTrain : public StepButton {
  BOGIE_COMPONENT(ClickChangeTrain)
 public:
  host::Ref<MenuRails> menu;  ///< the train selector

  void Fields(host::FieldVisitor& f) override {
    StepButton::Fields(f);
    f("menu", menu);
  }

 protected:
  void Step(bool up) override {
    if (menu) menu->Change(up);
  }
};
