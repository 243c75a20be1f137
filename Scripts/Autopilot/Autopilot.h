#pragma once
// A player that reads the line: each frame it looks at what the view shows ahead of the train,
// plans both bogies' ways (Planner) and presses and releases the switch keys a player would,
// through the runtime's input, so its runs are recorded and replayed like anyone's. It never
// touches a body, a rail or the random source.

#include <array>

#include "Host/Core/Component.h"
#include "Host/Core/InputEvent.h"
#include "Scripts/Autopilot/LineView.h"
#include "Scripts/Autopilot/Planner.h"

class Logic;
class Movement;
class TrainMaxSpeed;

class Autopilot : public host::Component {
  BOGIE_COMPONENT(Autopilot)
 public:
  /// What the planner found on the way, for the fairness check.
  struct Record {
    int plans = 0;               ///< plans made
    bool stuck = false;          ///< the plan in force found no way that keeps the train whole
    bool stuckOnPlan = false;    ///< it became so while the train ran as planned (not after a slip)
    float stuckTime = -1;        ///< run clock when it last became so
    host::Vec2 stuckAt{};        ///< where the best way found came to harm
  };

  bool keepPlaying = false;  ///< after a crash, start the next run as a player would (Space)

  /// Puts an autopilot into the running game scene, unless one drives already.
  static Autopilot& Board(host::Runtime& rt);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// One frame of driving: looks, plans when the view or the train's pieces changed, presses keys.
  void Drive();
  /// The plan in force.
  const Plan& plan() const { return plan_; }
  /// What the planner found so far.
  const Record& record() const { return record_; }
  /// True when `key` went down this frame by the autopilot's own press.
  bool Pressed(host::Key key) const;
  /// The measures the planner works with.
  const PlannerDef& planner() const { return def_; }

 private:
  int Desired(int bogie, const BogieState& s) const;
  void Press(int bogie, int request);
  void ReleaseAll();
  void Replan(const std::array<BogieState, 2>& bogies);
  bool RanAsPlanned(const std::array<BogieState, 2>& bogies) const;
  void Measure();

  host::Ref<Logic> l_;
  host::Ref<host::GameObject> level_;
  host::Ref<TrainMaxSpeed> body_;
  std::array<host::Ref<Movement>, 2> bogies_;  ///< front, back
  PlannerDef def_;
  LineView view_;
  Planner planner_;
  Plan plan_;
  std::array<const Rail*, 2> plannedOn_{nullptr, nullptr};
  size_t seenPieces_ = 0, seenHazards_ = 0;
  std::array<int, 2> held_{0, 0};
  std::array<int64_t, static_cast<size_t>(host::Key::Count)> arrives_{};  ///< frame each own press reaches the input
  Record record_;
  float lostSince_ = -1;
};
