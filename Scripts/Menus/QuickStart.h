#pragma once
// Starts a run from the menu until the menu's selectors and crew are in place. With the keyboard,
// left and right pick the world and up and down the train, among those unlocked, and Return or
// Space starts. With a finger or the mouse, a tap at either side picks the world, a tap on a
// train's record at the bottom picks that train, and a tap in the middle starts.

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"
#include "Host/Interface/Text.h"

class Logic;

class QuickStart : public host::Component {
  BOGIE_COMPONENT(QuickStart)
 public:
  host::Ref<host::Text> text;
  host::Ref<Logic> l;

  void Start() override;
  void Update() override;

  /// Moves the selection to the next unlocked world in direction `step` (-1 or 1), if any.
  void StepWorld(int step);
  /// Selects train `train` if it is unlocked, keeping the world when the train has it unlocked.
  void PickTrain(int train);
  /// What a tap at `pixel` does: -1 / 1 step the world, 2 picks a train, 0 starts, 3 nothing.
  int TapZone(host::Vec2 pixel) const;

 private:
  void Begin();
  bool HasChoice() const;
};
