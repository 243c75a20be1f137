#pragma once
// Plans both bogies' ways through the line in view: at every switch ahead, the request each bogie
// must hold (or change to within the late-switch window) so that neither bogie meets a hazard or
// runs off its rail, the body crosses no barrier or gate, and the train is never pulled more than
// a rail apart. It works on what the player sees (LineView) and the train's own state, with the
// joint lines of Scripts/Train/JointLines.h; it moves nothing and draws no random number.

#include <array>
#include <vector>

#include "Host/Core/Math.h"
#include "Scripts/Autopilot/LineView.h"

/// A bogie as the planner finds it.
struct BogieState {
  const Rail* rail = nullptr;  ///< the piece its joint is aimed along; null once it died
  int direction = 0;           ///< the way of that line: 1 up, 0 straight, -1 down
  host::Vec2 at{};             ///< where it is
  int request = 0;             ///< the switch request it holds now
};

/// One piece of a bogie's planned way.
struct PlanStep {
  static constexpr int kAny = 2;  ///< a piece that leaves the bogie no choice: any request will do
  const Rail* rail = nullptr;
  float x = 0;       ///< the piece's x
  int request = kAny;  ///< the request to hold when the bogie takes the piece (or to change to, late)
  int way = 0;       ///< the way the bogie runs along it
};

/// A plan of both bogies, front first.
struct Plan {
  std::array<std::vector<PlanStep>, 2> steps;  ///< each bogie's pieces from the one it is on, in order
  bool survives = false;  ///< both ways reach the view's edge unharmed, together
  float reach = 0;        ///< world x up to which the best way found keeps the train whole
};

/// The train's measures the plan depends on.
struct PlannerDef {
  float speed = 6;           ///< the train's speed in world units per second
  float latency = 3.0f / 60;  ///< seconds from a decision to the bogie acting on the changed request
  float hingeDistance = 4;   ///< between the two bogies
  host::Vec2 bodyHalf{1.7f, 0.3f};    ///< half the body's collider, along and across the train
  host::Vec2 bogieHalf{0.4f, 0.25f};  ///< half a bogie's trigger
};

class Planner {
 public:
  /// Plans the ways of `bogies` (front, back) through `view`, preferring what `previous` chose.
  const Plan& Run(const LineView& view, const std::array<BogieState, 2>& bogies, const PlannerDef& def,
                  const Plan* previous);

 private:
  struct Path {
    std::vector<PlanStep> steps;
    std::vector<host::Vec2> verts;  ///< where the bogie runs, increasing in x
    float end = 0;                  ///< x up to which it runs unharmed
    bool complete = false;          ///< reaches the view's edge (or runs on where the view cannot tell)
  };
  struct Walk {
    int bogie = 0;
    const std::vector<PlanStep>* prefer = nullptr;   ///< the other bogie's way, taken where it can be
    const std::vector<PlanStep>* previous = nullptr;  ///< this bogie's last plan
  };

  void Enumerate(int bogie, const BogieState& s, const std::vector<PlanStep>* prefer,
                 const std::vector<PlanStep>* previous);
  void Continue(const Walk& w, int piece, int held, float changeAt);
  void Take(const Walk& w, int piece, int request, int way, int fromWay, bool late, int held, float changeAt);
  void Finish(int bogie, bool complete, float end);
  int Successor(int piece, int way) const;
  /// The x at which a bogie running from `a` to `b` first touches a hazard, or a huge value.
  float Hits(host::Vec2 a, host::Vec2 b) const;
  bool Together(const Path& front, const Path& back, float fromX) const;
  void PrepareOnePass(const std::vector<PlanStep>* frontWay);
  int OrderedRequests(const Walk& w, const Rail* rail, int held, int out[3]) const;

  const LineView* view_ = nullptr;
  PlannerDef def_;
  std::vector<int> passState_;  ///< each piece's way as the walking bogie will find it
  Path current_;
  std::vector<Path> found_[2];
  size_t foundCount_[2] = {0, 0};
  Plan plan_;
};
