/*
 * Picks a sprite role by comparing a tile's height with the upper rail (x) and lower rail (y) of
 * its own column and of both neighbours. City and Night settle the scenery outside the rails first
 * and the inside of the band later; what remains is an edge cell, where the neighbours decide
 * between straight and diagonal pieces. Forest goes by distance alone, Cliff treats the two sides
 * differently, and Transition reads a pattern instead. No state is kept, so equal arguments give
 * equal choices.
 */
#include "Scripts/World/Background/TileRules.h"

#include <algorithm>
#include <cmath>

#include "Scripts/World/Background/SpriteRole.h"

namespace {

// Rounding down keeps the result from going negative below zero: -2.25 gives 0.75.
float Frac(float v) { return v - std::floor(v); }

// One of four variants, in equal shares of R.
int Quarter(int first, float R) { return first + (R < 0.25f ? 0 : R < 0.5f ? 1 : R < 0.75f ? 2 : 3); }

// A cell exactly on the upper rail is a top edge only while neither neighbour's upper rail is more
// than half a row higher. Bottom mirrors this for the lower rail.
bool Top(float h, const TileLimits& m) { return h == m.C.x && h >= m.L.x - 0.5f && h >= m.N.x - 0.5f; }
bool Bottom(float h, const TileLimits& m) { return h == m.C.y && h <= m.L.y + 0.5f && h <= m.N.y + 0.5f; }
// Covers cells at least half a row inside both rails, and also a cell on a rail when a neighbour's
// band reaches more than half a row further out. With C = (3, 0) and L.x = 4, the cell at 3 is
// inner and not top.
bool Inner(float h, const TileLimits& m) {
  const bool aboveBottom = h >= m.C.y + 0.5f || (h == m.C.y && (h > m.L.y + 0.5f || h > m.N.y + 0.5f));
  const bool belowTop = h <= m.C.x - 0.5f || (h == m.C.x && (h < m.L.x - 0.5f || h < m.N.x - 0.5f));
  return aboveBottom && belowTop;
}
// The neighbour's upper rail stands above this column's: the band narrows towards that side.
bool UpperStepsUp(float side, float own) { return std::floor(side) > own || (side == own && Frac(own) != 0); }
// This column's lower rail stands above the neighbour's.
bool LowerStepsUp(float side, float own) { return own > std::ceil(side) || (side == own && Frac(own) != 0); }

bool IsRoad(int role) { return role >= SpriteRole::roadHorizontal && role <= SpriteRole::roadCross; }

int MirrorCorner(int role) {
  switch (role) {
    case SpriteRole::roadUpLeft: return SpriteRole::roadUpRight;
    case SpriteRole::roadUpRight: return SpriteRole::roadUpLeft;
    case SpriteRole::roadDownLeft: return SpriteRole::roadDownRight;
    case SpriteRole::roadDownRight: return SpriteRole::roadDownLeft;
    default: return role;
  }
}

}  // namespace

// More than one row outside a rail is always scenery. From half a row up to one row it is scenery
// only if both neighbours' rails are at least half a row away too. With C.x = 2, L.x = 2 and N.x =
// 3, height 3 is left to the edge rules and height 4 is scenery.
bool TileRules::Scenery(float h, const TileLimits& m) {
  return (h > m.C.x + 0.5f && (h > m.C.x + 1 || (h >= m.L.x + 0.5f && h >= m.N.x + 0.5f))) ||
         (h < m.C.y - 0.5f && (h < m.C.y - 1 || (h <= m.L.y - 0.5f && h <= m.N.y - 0.5f)));
}

// Height 0 reads the middle of the pattern: with 16 rows, -8 reads row 0 and 7 reads row 15, and
// heights beyond these repeat the outermost rows.
TileChoice TileRules::Transition(const PersistentBackground& bg, int to, int it, float h) {
  const int w = bg.patternWidth, ph = bg.patternHeight;
  if (w <= 0 || ph <= 0) return {};
  // Clamped while still a float, so that no height is too large to convert.
  const int row = static_cast<int>(std::clamp(h + static_cast<float>(ph / 2), 0.0f, static_cast<float>(ph - 1)));
  // A transition longer than the pattern holds on to its last column: the new world's side.
  const int column = std::clamp(it, 0, w - 1);
  switch (to) {
    case 1: return {PersistentBackground::Role(bg.transForestCity, row * w + column), true};
    case 2: return {PersistentBackground::Role(bg.transCityCliff, row * w + column), true};
    case 3: return {PersistentBackground::Role(bg.transCliffNight, row * w + column), true};
    case 0:
      // Back to the forest the forest-city blend runs mirrored, so its road corners turn too.
      return {MirrorCorner(PersistentBackground::Role(bg.transForestCity, row * w + (w - 1 - column))), true};
    default: return {};
  }
}

// The ranges are nested, so grass must be tested before bushes. With C = (1, 0), grass fills
// heights above -2 and below 3, bushes the rest above -3 and below 4, and trees everything else.
TileChoice TileRules::Forest(float h, const TileLimits& m, float R) {
  if (m.C.y - 2 < h && h < m.C.x + 2) return {R < 0.5f ? SpriteRole::grass0 : SpriteRole::grass1, true};
  if (m.C.y - 3 < h && h < m.C.x + 3) return {R < 0.65f ? SpriteRole::bush0 : SpriteRole::bush1, true};
  return {R < 0.34f ? SpriteRole::tree0 : R < 0.66f ? SpriteRole::tree1 : SpriteRole::tree2, true};
}

// Runs from the pattern above the rails down through the floor to the edge, and later tests rely
// on earlier ones having failed, so their order matters.
TileChoice TileRules::Cliff(float h, const TileLimits& m, float R, int pc) {
  const host::Vec2 L = m.L, C = m.C, N = m.N;
  if (h > C.x + 0.5f) return {pc, true};
  if (h - 0.5f >= C.y || (h == C.y && (h - 0.5f > L.y || h - 0.5f > N.y))) return {SpriteRole::riftFloorMiddle, true};
  if (C.y - 0.5f < h && h < C.y + 0.5f) return {Quarter(SpriteRole::riftEdge0, R), false};
  if (L.y >= C.y - 0.5f && N.y >= C.y - 0.5f && C.y - 1.5f < h && h < C.y - 0.5f)
    return {Quarter(SpriteRole::afterEdge0, R), false};
  // Reached only when a neighbour's lower rail is more than half a row below this one. With C.y =
  // 0, L.y = -1 and N.y = 0, height -1 sets both flags, and L.y < N.y selects riftEdgeDiagonalUp.
  if (h == C.y - 1) {
    const bool left = L.y - 0.5f < C.y, right = N.y - 0.5f < C.y;
    if (left && right)
      return {L.y < N.y ? SpriteRole::riftEdgeDiagonalUp : L.y > N.y ? SpriteRole::riftEdgeDiagonalDown : SpriteRole::riftEdge0, false};
    if (left) return {SpriteRole::riftEdgeDiagonalUp, false};
    if (right) return {SpriteRole::riftEdgeDiagonalDown, false};
    return {SpriteRole::nullSprite, false};
  }
  if (C.y - 1 < h && h < C.y) {
    const bool leftLow = L.y < C.y, rightLow = N.y < C.y;
    if (!leftLow && !rightLow) return {SpriteRole::nullSprite, false};
    if (leftLow && !rightLow) return {SpriteRole::riftEdgeDiagonalUp, false};
    if (rightLow && !leftLow) return {SpriteRole::riftEdgeDiagonalDown, false};
    return {SpriteRole::riftEdge0, false};
  }
  return {SpriteRole::nullSprite, false};
}

TileChoice TileRules::City(float h, const TileLimits& m, float R, int pc) {
  if (Scenery(h, m)) {
    // One row of bushes borders the hedge, at 3 for an upper rail at 2 and at 4 for one at 2.5.
    // Road cells are left alone so that a road is not cut off.
    if ((h == std::ceil(m.C.x) + 1 || h == std::floor(m.C.y) - 1) && !IsRoad(pc))
      return {R < 0.5f ? SpriteRole::afterBush0 : SpriteRole::afterBush1, false};
    // Only floor and houses may be flipped, since a flipped road corner would no longer join its
    // neighbours.
    return {pc, pc >= SpriteRole::cityFloor && pc <= SpriteRole::house5};
  }
  const bool top = Top(h, m), bottom = Bottom(h, m);
  // Both can hold only where the upper and lower rail coincide, and there a vertical road crosses
  // the rail.
  if (top && bottom) return {pc == SpriteRole::roadVertical ? SpriteRole::trainCrossing : SpriteRole::cityBushMiddle, false};
  if (top) return {SpriteRole::cityBushUp, false};
  if (bottom) return {SpriteRole::cityBushDown, false};
  if (Inner(h, m)) return {SpriteRole::floor, false};
  // Equal rails at a half row count as steps on both sides: with all three upper rails at 2.5,
  // height 3 gets cityBushUp.
  if (h >= m.C.x) {
    const bool U = UpperStepsUp(m.L.x, m.C.x), V = UpperStepsUp(m.N.x, m.C.x);
    return {U && V ? SpriteRole::cityBushUp
            : U    ? SpriteRole::cityBushDiagonalDownLeft
            : V    ? SpriteRole::cityBushDiagonalDownRight
                   : SpriteRole::cityBushDown,
            false};
  }
  // Such a cell lies between the rails but less than half a row from one of them.
  if (h > m.C.y) return {SpriteRole::grass0, true};
  const bool P = LowerStepsUp(m.L.y, m.C.y), Q = LowerStepsUp(m.N.y, m.C.y);
  return {P && Q ? SpriteRole::cityBushDown
          : P    ? SpriteRole::cityBushDiagonalUpLeft
          : Q    ? SpriteRole::cityBushDiagonalUpRight
                 : SpriteRole::cityBushUp,
          false};
}

// Works like City, but straight edges share nightRailMiddle with the inside of the band, so only a
// step on exactly one side gives a diagonal.
TileChoice TileRules::Night(float h, const TileLimits& m, int pc) {
  if (Scenery(h, m)) return {pc, pc >= SpriteRole::nightPark && pc <= SpriteRole::nightFloor};
  if (Inner(h, m)) return {SpriteRole::nightRailMiddle, false};
  if (h >= m.C.x) {
    const bool U = UpperStepsUp(m.L.x, m.C.x), V = UpperStepsUp(m.N.x, m.C.x);
    return {U && !V ? SpriteRole::nightRailDiagonalDownLeft
            : V && !U ? SpriteRole::nightRailDiagonalDownRight
                      : SpriteRole::nightRailMiddle,
            false};
  }
  if (h > m.C.y) return {SpriteRole::nightRailMiddle, false};
  const bool P = LowerStepsUp(m.L.y, m.C.y), Q = LowerStepsUp(m.N.y, m.C.y);
  return {P && !Q ? SpriteRole::nightRailDiagonalUpLeft
          : Q && !P ? SpriteRole::nightRailDiagonalUpRight
                    : SpriteRole::nightRailMiddle,
          false};
}
