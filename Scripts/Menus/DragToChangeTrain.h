#pragma once
// The train stack's drag area: a vertical drag of more than 1.5 units steps the train.

#include "Scripts/Menus/MenuRails.h"
#include "Scripts/Menus/VerticalDrag.h"

class DragToChangeTrain : public VerticalDrag {
  BOGIE_COMPONENT(DragToChangeTrain)
 public:
  static constexpr float MIN_DRAG = 1.5f;
  host::Ref<MenuRails> menu;  ///< the train selector

  void Fields(host::FieldVisitor& f) override { f("menu", menu); }

 protected:
  float MinDrag() const override { return MIN_DRAG; }
  void Step(bool up) override {
    if (menu) menu->Change(up);
  }
};
