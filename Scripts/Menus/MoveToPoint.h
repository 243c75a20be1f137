#pragma once
// A crew figure of the menu: walks between its idle, working and train points at 5 units per
// second, turned along its walk; once it reaches the train it boards it and stays there.

#include <vector>

#include "Host/Animation/Animator.h"
#include "Host/Core/Component.h"
#include "Host/Core/Fields.h"

class MenuRails;

class MoveToPoint : public host::Component {
  BOGIE_COMPONENT(MoveToPoint)
 public:
  enum class PlayerMenuState { idle = 0, working = 1, train = 2 };

  // ---- set in the scene
  host::Ref<host::GameObject> idlePoint, workingPoint, trainPoint;  ///< where it stands, by state
  host::Ref<MenuRails> trains;                        ///< the train selector
  std::vector<host::Ref<host::Animator>> trainAnims;  ///< per train, bool "empty": no crew aboard

  // ---- the walk
  float movingSpeed = 5;  ///< world units per second
  bool moving = false;
  host::Ref<host::GameObject> to;  ///< the point walked to
  host::Vec3 from;                 ///< where the walk began
  float factor = 0;                ///< progress, 0 to 1
  float speedFactor = 0;           ///< progress per second
  PlayerMenuState state = PlayerMenuState::idle;

  void Fields(host::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  /// Goes to the state's point; a figure in the train stays there.
  void SetState(PlayerMenuState newState);

 private:
  void MoveTo(const host::Ref<host::GameObject>& where);

  host::Ref<host::Animator> anim;  // own, bool "walk"
};
