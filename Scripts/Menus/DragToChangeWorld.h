#pragma once
// The world selector's drag area: a vertical drag of more than 2 units steps the world.

#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/Menus/VerticalDrag.h"

class DragToChangeWorld : public VerticalDrag {
  BOGIE_COMPONENT(DragToChangeWorld)
 public:
  static constexpr float MIN_DRAG = 2.0f;
  host::Ref<MenuBackground> menu;  ///< the world selector

  void Fields(host::FieldVisitor& f) override { f("menu", menu); }

 protected:
  float MinDrag() const override { return MIN_DRAG; }
  void Step(bool up) override {
    if (menu) menu->Change(up);
  }
};
