#pragma once
// The compact form of a preset as a level designer writes it (Content/Presets/NAME.json,
// docs/presets.md): rail pieces on the column/row grid, hazards, enterings, exits and limits.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Host/Core/Math.h"
#include "Scripts/World/Level/Rail.h"

struct PresetDefinition {
  /// One rail piece: its place on the grid and its switch.
  struct RailPiece {
    std::string id;          ///< name of the piece within the preset
    float x = 0;             ///< columns from the preset's origin (multiples of 0.5)
    int row = 0;             ///< rows above the entrance level
    Rail::RailType type = Rail::RailType::straight;
    bool onePass = false;
    int passState = 0;
    bool fixedState = false;
    bool unwantedTurn = false;
    bool lamp = false;       ///< a direction lamp shows its way (one-pass pieces)
  };
  /// One hazard: a kind of the hazard templates and its place.
  struct Hazard {
    std::string kind;        ///< "rock", "buffer", "barrier" or "gate"
    float x = 0;             ///< columns
    float y = 0;             ///< rows; a half row stands between two rails
  };

  std::string name;                 ///< the preset's library name
  std::string file;                 ///< the file it was read from, for messages
  int width = 0;                    ///< columns
  int outHeight = 0;                ///< rows up to the next preset's entrance level
  std::vector<RailPiece> rails;
  std::vector<int> enterings;       ///< indices into rails, lowest first
  std::vector<int> exits;           ///< indices into rails, lowest first
  std::vector<Hazard> hazards;
  std::vector<host::Vec2> limits;   ///< per column: x upper, y lower

  /// Reads a preset; throws ContentError naming the file, the piece and what is wrong.
  static PresetDefinition Parse(const nlohmann::json& j, const std::string& name, const std::string& file);
  /// Reads the preset NAME from Content/Presets/NAME.json of a content folder.
  static PresetDefinition Load(const std::string& contentDir, const std::string& name);

  /// Rows of a list of rail indices, in order.
  std::vector<float> Heights(const std::vector<int>& indices) const;
  /// Index of the piece with that id, or -1.
  int Find(const std::string& id) const;
  /// The next piece along the rail of piece i, or -1 when the rail ends first (at a buffer stop,
  /// or because no piece follows).
  int NextOnRail(int i) const;
  /// Column of the buffer stop that ends the rail of piece i, or -1 when none does before the next piece.
  float BufferAfter(int i) const;
};

/// The name of a rail type in preset files ("straight", "up", "just_down", ...).
const char* RailTypeName(Rail::RailType t);
/// The world-unit length of one column and one row of the level's grid.
inline constexpr float kColumnWidth = 2.25f;
inline constexpr float kRowHeight = 1.8125f;
