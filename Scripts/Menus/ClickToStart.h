#pragma once
// The menu's start control: a press or Return locks the menu, walks the crew into the selected
// train, lets the train roll off to the right and, 2 s later, starts the run in the selected
// world with the selected train.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class Logic;
class MenuBackground;
class MenuRails;
class MoveToPoint;

class ClickToStart : public host::Component {
  BOGIE_COMPONENT(ClickToStart)
 public:
  /// Names of the menu's train objects, by train.
  static constexpr const char* kTrainObjects[3] = {"cart", "steam", "high_speed"};
  /// Speed of the leaving train, world units per second to the right.
  static constexpr float kLeavingSpeed = 5;

  host::Ref<MenuBackground> worlds;     ///< the world selector
  host::Ref<MenuRails> trains;          ///< the train selector
  host::Ref<host::GameObject> blocker;  ///< while active, presses are ignored

  int state = 0;  ///< 0 waiting, 1 crew walking to the train, 2 train leaving
  std::vector<host::Ref<MoveToPoint>> players;  ///< the crew
  float time = 0;       ///< seconds since the train started to leave
  float startTime = 2;  ///< seconds from the train leaving to the run

  void Fields(host::FieldVisitor& f) override {
    f("worlds", worlds);
    f("trains", trains);
    f("blocker", blocker);
  }
  void Start() override;
  void Update() override;
  void OnPointerDown(const host::PointerEvent&) override { Press(); }

  /// Starts the sequence, unless blocked or already started.
  void Press();

 private:
  void LeaveWithTrain();

  host::Ref<Logic> l;
};
