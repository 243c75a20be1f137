#pragma once
// The menu's controls that step its two selectors, the world's (MenuBackground) and the train's
// (MenuRails): a step button at each end of either, and a vertical drag over either's area. Each
// is one control over one selector; they differ only in those and in how long a drag steps.

#include "Scripts/Menus/MenuBackground.h"
#include "Scripts/Menus/MenuRails.h"
#include "Scripts/Menus/StepButton.h"
#include "Scripts/Menus/VerticalDrag.h"

/// A control (StepButton or VerticalDrag) that steps the selector `menu`.
template <class Control, class Selector>
class SelectorStep : public Control {
 public:
  using Control::Control;

  host::Ref<Selector> menu;  ///< scene: the selector it steps

  void Fields(host::FieldVisitor& f) override {
    Control::Fields(f);
    f("menu", menu);
  }

 protected:
  void Step(bool up) override {
    if (menu) menu->Change(up);
  }
};

/// A step button of the world selector.
class ClickChangeWorld : public SelectorStep<StepButton, MenuBackground> {
  BOGIE_COMPONENT(ClickChangeWorld)
};

/// A step button of the train selector.
class ClickChangeTrain : public SelectorStep<StepButton, MenuRails> {
  BOGIE_COMPONENT(ClickChangeTrain)
};

/// The world selector's drag area: a vertical drag of more than 2 units steps the world.
class DragToChangeWorld : public SelectorStep<VerticalDrag, MenuBackground> {
  BOGIE_COMPONENT(DragToChangeWorld)
 public:
  DragToChangeWorld() : SelectorStep(2.0f) {}
};

/// The train stack's drag area: a vertical drag of more than 1.5 units steps the train.
class DragToChangeTrain : public SelectorStep<VerticalDrag, MenuRails> {
  BOGIE_COMPONENT(DragToChangeTrain)
 public:
  DragToChangeTrain() : SelectorStep(1.5f) {}
};
