#pragma once
// A state machine of sprite animations, read from Content/Animations/NAME.json (docs/animation.md):
// parameters (bool, int, trigger), states (frames, frame rate, looping, an optional colour and
// children to show or hide) and transitions on parameter conditions.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Host/Core/Math.h"

namespace host {
class Runtime;
}

namespace host {

struct Sprite;

class AnimatorController {
 public:
  enum class ParameterType { Bool, Int, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    int defaultValue = 0;  ///< bools and triggers as 0 / 1
  };
  struct State {
    std::string name;
    std::vector<const Sprite*> frames;  ///< null entries show nothing
    float frameRate = 12;
    bool loop = true;
    std::optional<Color> color;                    ///< tint set on entering
    std::vector<std::pair<std::string, bool>> active;  ///< child paths shown or hidden on entering
    std::optional<Vec2> position;  ///< local x, y the object glides to on entering
    float glide = 0;               ///< seconds of that glide (0: a jump)
  };
  enum class Test { IsTrue, IsFalse, Equals, NotEquals, Greater, Less, Triggered };
  struct Condition {
    int parameter = 0;
    Test test = Test::IsTrue;
    int value = 0;
  };
  struct Transition {
    int from = -1;  ///< -1: from any state (never to the state it is in)
    int to = 0;
    std::vector<Condition> conditions;
    bool afterEnd = false;  ///< only once a non-looping state has played its last frame
  };

  /// Parses a controller whose frames name sprites of `runtime`; throws ContentError naming `file`.
  static AnimatorController Parse(Runtime& runtime, const std::string& text, const std::string& file);
  /// The controller NAME of `contentDir` (whose sprites `runtime` names), read on first use and kept; null with the reason in `error`.
  static const AnimatorController* Find(Runtime& runtime, const std::string& contentDir, const std::string& name,
                                        std::string& error);

  const std::string& name() const { return name_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  int startState() const { return start_; }
  /// Index of a parameter, -1 when there is none of that name.
  int ParameterIndex(const std::string& name) const;
  /// Index of a state, -1 when there is none of that name.
  int StateIndex(const std::string& name) const;

 private:
  static AnimatorController Read(Runtime& runtime, const nlohmann::json& j, const std::string& file);

  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int start_ = 0;
};

}  // namespace host
