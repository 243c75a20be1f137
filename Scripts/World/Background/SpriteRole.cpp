/*
 * Ties each role number to the name under which its sprite list is stored.
 */
#include "Scripts/World/Background/SpriteRole.h"

// An entry's position is its role number, so "nullSprite" must stay at index 47. Too many names
// fail to compile, but too few leave null pointers at the end, and two swapped names silently
// exchange their sprite lists.
const char* const SpriteRole::names[SpriteRole::count] = {
    "grass0", "grass1", "bush0", "bush1", "tree0", "tree1", "tree2",
    "floor", "cityBushMiddle", "cityBushDown", "cityBushUp",
    "cityBushDiagonalUpLeft", "cityBushDiagonalUpRight", "cityBushDiagonalDownLeft", "cityBushDiagonalDownRight",
    "afterBush0", "afterBush1", "cityFloor",
    "house0", "house1", "house2", "house3", "house4", "house5",
    "roadHorizontal", "roadVertical", "roadUpLeft", "roadUpRight", "roadDownLeft", "roadDownRight", "roadCross",
    "riftFloorMiddle", "riftEdge0", "riftEdge1", "riftEdge2", "riftEdge3",
    "riftEdgeDiagonalDown", "riftEdgeDiagonalUp",
    "afterEdge0", "afterEdge1", "afterEdge2", "afterEdge3",
    "riftRock0", "riftRock1", "riftRock2", "riftRock3", "riftRock4",
    "nullSprite", "trainCrossing", "darkCityFloor", "lightRiftFloor",
    "nightRailMiddle", "nightRailDiagonalUpLeft", "nightRailDiagonalUpRight",
    "nightRailDiagonalDownLeft", "nightRailDiagonalDownRight",
    "nightPark", "nightBuilding1", "nightBuilding2", "nightBuilding3", "nightFloor",
};
