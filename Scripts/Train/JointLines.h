#pragma once
// Where a bogie's slider joint holds it along a rail piece, for each way it can take. The
// movement lays these lines and the preset rules judge a preset's spacing by them, so a change
// here changes what the train does and what the rules accept together.

#include "Host/Core/Math.h"

/// One way's joint line, relative to the rail piece's origin, in world units.
struct JointLine {
  float angle;              ///< degrees from the x axis
  host::Vec2 anchorOffset;  ///< the joint's anchor from the piece's origin
  float lower, upper;       ///< limits along the line, measured from the anchor
};

struct JointLines {
  static constexpr JointLine kUp{25, {0.3f, 0.5f}, -1.5f, 3.3f};
  static constexpr JointLine kStraight{0, {0, 0}, -7.5f, 7.5f};
  static constexpr JointLine kDown{-25, {0.3f, -0.5f}, -1.5f, 3.3f};
  /// The late switch is open while the bogie's x lies strictly within these offsets of the piece's x.
  static constexpr float kLateBefore = 1.125f, kLateAfter = 0.375f;

  /// The line of way `way`: 1 up, 0 straight, -1 down.
  static constexpr const JointLine& Of(int way) { return way > 0 ? kUp : (way < 0 ? kDown : kStraight); }
};

// The preset rules judge both branches by the up line; that holds only while down mirrors it.
static_assert(JointLines::kDown.angle == -JointLines::kUp.angle &&
                  JointLines::kDown.anchorOffset.x == JointLines::kUp.anchorOffset.x &&
                  JointLines::kDown.anchorOffset.y == -JointLines::kUp.anchorOffset.y &&
                  JointLines::kDown.lower == JointLines::kUp.lower && JointLines::kDown.upper == JointLines::kUp.upper,
              "the down line mirrors the up line");
