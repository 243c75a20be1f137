#pragma once
// Plays an animation controller on its object: keeps the parameter values, follows the
// transitions every frame and shows the current state's frame on the object's sprite renderer or
// interface image. Parameters the controller does not have are ignored, as the game expects.

#include <string>
#include <vector>

#include "Host/Animation/AnimatorController.h"
#include "Host/Core/Assets.h"
#include "Host/Core/Component.h"

namespace host {

class Animator : public Component {
  BOGIE_COMPONENT(Animator)
 public:
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Update() override;

  Asset<AnimatorController> controller;
  float speed = 1;  ///< multiplies the game's frame time

  /// Sets a boolean parameter.
  void SetBool(const std::string& name, bool value);
  /// Sets an integer parameter.
  void SetInteger(const std::string& name, int value);
  /// Raises a trigger until a transition uses it.
  void SetTrigger(const std::string& name);
  /// Lowers a trigger.
  void ResetTrigger(const std::string& name);
  /// A boolean parameter; false when missing.
  bool GetBool(const std::string& name) const;
  /// An integer parameter; 0 when missing.
  int GetInteger(const std::string& name) const;
  /// Jumps to a state by name (unknown names are ignored).
  void Play(const std::string& state);
  /// The current state's name (empty without a controller).
  std::string currentState() const;
  /// The frame index shown.
  int currentFrame() const { return frame_; }

  /// Follows transitions and advances the current state by `seconds`.
  void Advance(float seconds);

 private:
  bool Bind();
  void Enter(int state);
  void Show();
  void Glide(float seconds);
  bool Holds(const AnimatorController::Transition& t) const;
  void SetValue(const std::string& name, AnimatorController::ParameterType type, int value);

  const AnimatorController* bound_ = nullptr;  // the controller values_ belong to
  std::vector<int> values_;
  int state_ = -1;
  // The glide to the current state's position: where it began, the target, seconds so far.
  Vec3 glideFrom_{}, glideTo_{};
  float glideTime_ = 0, glided_ = 0;
  int frame_ = -1;
  float time_ = 0;
};

}  // namespace host
