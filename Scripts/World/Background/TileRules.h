#pragma once
// What one background tile stack shows: the sprite role chosen from its height relative to the
// rails of its own column and its two neighbours, per world look, and whether it may be flipped.
// Limits are (x upper, y lower) rail heights relative to the newest base height.

#include "Host/Core/Math.h"
#include "Scripts/World/Background/PersistentBackground.h"

/// A chosen role; `role` -1 means the tile keeps what it shows.
struct TileChoice {
  int role = -1;
  bool canFlip = false;
  bool operator==(const TileChoice&) const = default;
};

/// The rail limits around one tile: the column before (L), its own (C) and the one after (N).
struct TileLimits {
  host::Vec2 L, C, N;
};

struct TileRules {
  /// A transition column `it` towards world `to` at height h; keeps the tile for an unknown world.
  static TileChoice Transition(const PersistentBackground& bg, int to, int it, float h);
  /// Grass, bushes and trees by distance from the rails.
  static TileChoice Forest(float h, const TileLimits& lim, float R);
  /// Hedges along the rails, the city pattern cell `pc` outside them.
  static TileChoice City(float h, const TileLimits& lim, float R, int pc);
  /// The rift floor and its edges below the rails, the cliff pattern cell `pc` above them.
  static TileChoice Cliff(float h, const TileLimits& lim, float R, int pc);
  /// Night rails along the rails, the night pattern cell `pc` outside them.
  static TileChoice Night(float h, const TileLimits& lim, int pc);

  /// True when the tile lies outside the rail band (city and night).
  static bool Scenery(float h, const TileLimits& lim);
};
