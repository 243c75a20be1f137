#pragma once
// What a player sees of the line: the rail pieces, their switches and the hazards that stand
// within the main camera's view, ahead of the train. The autopilot plans on this and on nothing
// else; a piece or hazard past the view's right edge does not exist for it.

#include <vector>

#include "Host/Core/Math.h"
#include "Scripts/World/Level/Rail.h"

namespace host {
class GameObject;
class Runtime;
}

/// One rail piece as it shows.
struct SeenPiece {
  const Rail* rail = nullptr;  ///< which piece (only compared, never changed)
  host::Vec2 at{};             ///< its origin in the world, at the switch point
  Rail::RailType type = Rail::RailType::straight;
  bool onePass = false;
  int passState = 0;           ///< the way its lamp shows; 0 for a piece the player sets
  bool unwantedTurn = false;
};

/// One hazard as it shows: the box that wrecks what touches it.
struct SeenHazard {
  host::Vec2 at{};       ///< centre in the world
  host::Vec2 half{};     ///< half the size of its trigger
  bool passable = true;  ///< the train body may pass over it
};

struct LineView {
  std::vector<SeenPiece> pieces;    ///< by x, then y
  std::vector<SeenHazard> hazards;  ///< by x
  float left = 0, right = 0;        ///< the view's edges in world x

  /// Looks at the line below `level` (the object tagged "Level") within the main camera's view;
  /// false when there is no camera to see through.
  bool Look(host::Runtime& rt, const host::GameObject& level);
  /// Index of the piece of `rail` in the view, or -1.
  int IndexOf(const Rail* rail) const;
};
