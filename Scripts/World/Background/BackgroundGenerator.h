#pragma once
// Keeps the persistent tile grid filled with scenery that fits the rail line: for every placed
// preset the oldest tile columns move to the front and get sprites from the tile rules; when the
// camera's row changes, the row that left the view moves to the other edge. During a world
// change new columns come from a transition pattern instead.

#include <vector>

#include "Host/Core/Component.h"
#include "Host/Core/Math.h"
#include "Scripts/World/Background/PersistentBackground.h"

class Logic;

class BackgroundGenerator : public host::Component {
  BOGIE_COMPONENT(BackgroundGenerator)
 public:
  int transitionTo = -1;         ///< target world of the open transition; -1 when none
  int transitionIt = 0;          ///< transition pattern column of the next transition column
  bool transitioning = false;    ///< further transition columns are coming
  host::Vec2 lastLimit;          ///< limits of the newest column, absolute heights (x upper, y lower)
  host::Vec2 lastLastLimit;      ///< limits of the column before it, absolute heights
  int lastsX = 0;                ///< grid column of the oldest column (the next to move)
  int lastsY = 0;                ///< grid row of the lowest row (the next to move up)
  float baseY = 0;               ///< base height of the preset received last
  host::Ref<Logic> l;
  host::Ref<PersistentBackground> bg;
  static constexpr float flippedRot = 180;  ///< a half turn in the screen's plane

  /// Finds the controller and the sprite sets, resets the grid and fills it with flat ground up to x 0.
  void Init();
  /// Moves one column per limit entry to the front; entries are (upper, lower) relative to `newBaseY`.
  void Generate(const std::vector<host::Vec2>& levelLimits, float newBaseY);
  /// Moves rows so that they stay centred on the main camera's row.
  void CheckYPosition();
  /// Opens a transition to `world` (>= 0) or, with -1, lets the open one close; `baseY` is unused.
  void SetTransitionTo(int world, float baseY);

  /// Chooses and sets the sprites of tile stack (i, j) from its column's limits and its neighbours'.
  void AssignSprite(int i, int j, host::Vec2 lastLimits, host::Vec2 levelLimits, host::Vec2 nextLimits);
  /// Puts a role's sprite list on tile stack (i, j), turned a half turn at random when allowed.
  void SetSprite(int i, int j, const SpriteList& sprites, bool canFlip);

 private:
  void MoveStack(int i, int j, host::Vec2 by);
  const SpriteList& ListOf(int role) const;
};
