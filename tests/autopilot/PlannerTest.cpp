// The planner on small lines laid out on the level's grid: it takes the switch a dead end or a
// hazard demands, keeps the train together past barriers, follows a one-pass switch that parts
// the train, counts on a late switch when a normal one is too late, and says so when no way in
// view keeps the train whole.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "Scripts/Autopilot/Planner.h"
#include "Scripts/World/Level/PresetDefinition.h"
#include "Scripts/World/Level/PresetValidator.h"

namespace {

using T = Rail::RailType;

/// A line on the grid: columns of 2.25 and rows of 1.8125 world units, a train of 4 units.
class Line {
 public:
  /// A piece at column `col` on row `row`; straight pieces fill a rail from `from` to `to`.
  const Rail* Piece(float col, int row, T type = T::straight, bool onePass = false, int passState = 0) {
    rails_.emplace_back();
    const Rail* r = &rails_.back();
    view_.pieces.push_back({r, {col * kColumnWidth, static_cast<float>(row) * kRowHeight}, type, onePass,
                            onePass ? passState : 0, false});
    return r;
  }
  void Rail_(float from, float to, int row) {
    for (float c = from; c <= to + 1e-3f; c += 1) Piece(c, row);
  }
  void Hazard(const std::string& kind, float col, float row) {
    view_.hazards.push_back({{col * kColumnWidth, row * kRowHeight}, BogieReach{}.hazardHalf.at(kind),
                             kind == "rock" || kind == "buffer"});
  }
  /// Plans with the front bogie on `front` (the back one 4 units behind on `back`), seeing up to column `right`.
  const Plan& Run(const Rail* front, const Rail* back, float right, int frontDirection = 0, float frontAt = -1) {
    view_.left = -20;
    view_.right = right * kColumnWidth;
    auto sort = [](std::vector<SeenPiece>& p) {
      std::sort(p.begin(), p.end(), [](const SeenPiece& a, const SeenPiece& b) {
        return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y < b.at.y;
      });
    };
    sort(view_.pieces);
    std::sort(view_.hazards.begin(), view_.hazards.end(),
              [](const SeenHazard& a, const SeenHazard& b) { return a.at.x < b.at.x; });
    const SeenPiece& f = view_.pieces[static_cast<size_t>(view_.IndexOf(front))];
    const SeenPiece& b = view_.pieces[static_cast<size_t>(view_.IndexOf(back))];
    const float fx = frontAt >= 0 ? frontAt * kColumnWidth : f.at.x + 0.1f;
    bogies_[0] = {front, frontDirection, {fx, f.at.y}, 0};
    bogies_[1] = {back, 0, {fx - def.hingeDistance, b.at.y}, 0};
    return planner_.Run(view_, bogies_, def, nullptr);
  }
  /// The way and request planned for `bogie` at `rail`; way 9 when its way does not pass there.
  std::pair<int, int> At(const Plan& plan, int bogie, const Rail* rail) const {
    for (const PlanStep& s : plan.steps[static_cast<size_t>(bogie)])
      if (s.rail == rail) return {s.way, s.request};
    return {9, 9};
  }

  PlannerDef def;

 private:
  std::deque<Rail> rails_;
  LineView view_;
  Planner planner_;
  std::array<BogieState, 2> bogies_;
};

TEST(Planner, TakesTheBranchADeadEndDemandsAndBothBogiesTakeIt) {
  Line line;
  line.Rail_(-2, 1, 0);
  const Rail* start = line.Piece(2, 0);
  const Rail* back = line.Piece(0.5f, 0);
  const Rail* sw = line.Piece(3, 0, T::up);
  line.Piece(4, 0);
  line.Hazard("buffer", 4.4f, 0);
  line.Rail_(4.5f, 12, 1);
  const Plan& plan = line.Run(start, back, 10);
  ASSERT_TRUE(plan.survives);
  EXPECT_EQ(line.At(plan, 0, sw), std::make_pair(1, 1));
  EXPECT_EQ(line.At(plan, 1, sw), std::make_pair(1, 1));
}

TEST(Planner, StaysStraightWhereTheBranchHasARock) {
  Line line;
  line.Rail_(-2, 1, 0);
  const Rail* start = line.Piece(2, 0);
  const Rail* back = line.Piece(0.5f, 0);
  const Rail* sw = line.Piece(3, 0, T::up);
  line.Rail_(4, 12, 0);
  line.Rail_(4.5f, 12, 1);
  line.Hazard("rock", 5.5f, 1);
  const Plan& plan = line.Run(start, back, 10);
  ASSERT_TRUE(plan.survives);
  EXPECT_EQ(line.At(plan, 0, sw).first, 0);
  EXPECT_EQ(line.At(plan, 1, sw).first, 0);
}

// Rails that all end at buffers in view: the planner admits it has no way, and says how far it got.
TEST(Planner, FindsNoWayWhenEveryRailEndsInView) {
  Line line;
  line.Rail_(-2, 1, 0);
  const Rail* start = line.Piece(2, 0);
  const Rail* back = line.Piece(0.5f, 0);
  line.Piece(3, 0, T::three);
  for (int row : {-1, 0, 1}) {
    line.Rail_(row == 0 ? 4 : 4.5f, 6, row);
    line.Hazard("buffer", 6.4f, static_cast<float>(row));
  }
  const Plan& plan = line.Run(start, back, 12);
  EXPECT_FALSE(plan.survives);
  EXPECT_LT(plan.reach, 7 * kColumnWidth);
  EXPECT_GT(plan.reach, 5 * kColumnWidth);
}

// The barrier between the rails after a split: the back bogie must go the front bogie's way.
TEST(Planner, KeepsTheTrainOnOneRailPastABarrier) {
  Line line;
  line.Rail_(-2, 1, 0);
  const Rail* start = line.Piece(2, 0);
  const Rail* back = line.Piece(0.5f, 0);
  const Rail* sw = line.Piece(3, 0, T::up);
  line.Rail_(4, 12, 0);
  line.Rail_(4.5f, 12, 1);
  line.Hazard("barrier", 7, 0.5f);
  line.Hazard("rock", 9, 0);
  const Plan& plan = line.Run(start, back, 12);
  ASSERT_TRUE(plan.survives);
  EXPECT_EQ(line.At(plan, 0, sw).first, 1);
  EXPECT_EQ(line.At(plan, 1, sw).first, 1);
}

// A one-pass three-way switch set down sends the front bogie down and, flipped, the back one up.
TEST(Planner, FollowsAOnePassSwitchThatPartsTheTrainWide) {
  Line line;
  line.Rail_(-2, 1, 0);
  const Rail* start = line.Piece(2, 0);
  const Rail* back = line.Piece(0.5f, 0);
  const Rail* sw = line.Piece(3, 0, T::three, true, -1);
  line.Rail_(4.5f, 12, -1);
  line.Rail_(4, 12, 0);
  line.Rail_(4.5f, 12, 1);
  const Plan& plan = line.Run(start, back, 12);
  ASSERT_TRUE(plan.survives);
  EXPECT_EQ(line.At(plan, 0, sw), std::make_pair(-1, PlanStep::kAny));
  EXPECT_EQ(line.At(plan, 1, sw), std::make_pair(1, PlanStep::kAny));
}

// On a switch it has already taken straight, a bogie can still turn off within the late-switch
// window, but not once past it.
TEST(Planner, CountsOnALateSwitchOnlyWithinItsWindow) {
  struct Case {
    float at;  // the front bogie's column, the switch being at 3
    bool survives;
  } cases[] = {{2.8f, true}, {2.95f, true}, {3.1f, false}};
  for (const Case& c : cases) {
    Line line;
    line.Rail_(-2, 1, 0);
    const Rail* back = line.Piece(0.5f, 0);
    const Rail* sw = line.Piece(3, 0, T::up);
    line.Piece(4, 0);
    line.Hazard("buffer", 4.4f, 0);
    line.Rail_(4.5f, 12, 1);
    const Plan& plan = line.Run(sw, back, 10, 0, c.at);
    EXPECT_EQ(plan.survives, c.survives) << "at column " << c.at;
    if (c.survives) {
      EXPECT_EQ(line.At(plan, 0, sw), std::make_pair(1, 1)) << "at column " << c.at;
    }
  }
}

// A way the view cannot see the end of counts as open; the same way seen to its buffer does not.
TEST(Planner, TrustsOnlyWhatTheViewShows) {
  for (const bool seen : {false, true}) {
    Line line;
    line.Rail_(-2, 1, 0);
    const Rail* start = line.Piece(2, 0);
    const Rail* back = line.Piece(0.5f, 0);
    line.Rail_(3, 6, 0);
    if (seen) line.Hazard("buffer", 6.4f, 0);
    const Plan& plan = line.Run(start, back, 6.5f);
    EXPECT_EQ(plan.survives, !seen);
  }
}

}  // namespace
