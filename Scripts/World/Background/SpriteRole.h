#pragma once
// The numbered sprite roles of the background. Pattern textures are authored against these
// numbers, so the order is fixed for good.

struct SpriteRole {
  static constexpr int grass0 = 0, grass1 = 1, bush0 = 2, bush1 = 3, tree0 = 4, tree1 = 5, tree2 = 6;
  static constexpr int floor = 7, cityBushMiddle = 8, cityBushDown = 9, cityBushUp = 10;
  static constexpr int cityBushDiagonalUpLeft = 11, cityBushDiagonalUpRight = 12;
  static constexpr int cityBushDiagonalDownLeft = 13, cityBushDiagonalDownRight = 14;
  static constexpr int afterBush0 = 15, afterBush1 = 16, cityFloor = 17, house0 = 18, house5 = 23;
  static constexpr int roadHorizontal = 24, roadVertical = 25, roadUpLeft = 26, roadUpRight = 27;
  static constexpr int roadDownLeft = 28, roadDownRight = 29, roadCross = 30;
  static constexpr int riftFloorMiddle = 31, riftEdge0 = 32, riftEdgeDiagonalDown = 36, riftEdgeDiagonalUp = 37;
  static constexpr int afterEdge0 = 38, riftRock0 = 42, nullSprite = 47, trainCrossing = 48;
  static constexpr int darkCityFloor = 49, lightRiftFloor = 50;
  static constexpr int nightRailMiddle = 51, nightRailDiagonalUpLeft = 52, nightRailDiagonalUpRight = 53;
  static constexpr int nightRailDiagonalDownLeft = 54, nightRailDiagonalDownRight = 55;
  static constexpr int nightPark = 56, nightBuilding1 = 57, nightFloor = 60;

  /// Number of roles.
  static constexpr int count = 61;
  /// The content name of each role's sprite list, by role ("nullSprite" for the empty role 47).
  static const char* const names[count];
};
