#pragma once
// Checks that a compact preset can be driven: its ends fit its layout, its pieces are spaced so
// that a bogie on every rail and every branch picks up and takes the next piece before its
// joint's limit, it can be survived, and its background limits match its rails.

#include <map>
#include <string>
#include <vector>

#include "Host/Core/Math.h"
#include "Scripts/World/Level/PresetDefinition.h"

/// What a bogie and a rail piece look like to the checks, in world units; the joint lines they
/// are held on come from Scripts/Train/JointLines.h.
struct BogieReach {
  float halfWidths = 0.775f;     ///< half the widths of a piece's collider and a bogie's trigger
  float halfHeights = 0.85f;     ///< half their heights
  float pickUpHeight = 1;        ///< a bogie picks up pieces less than this far above or below it
  float topStep = 0.62f;         ///< how far a bogie runs in one physics step at the top speed
  host::Vec2 bogieHalf{0.4f, 0.25f};  ///< half the size of a bogie's trigger
  /// Half the size of each hazard's trigger, as the hazard templates have them.
  std::map<std::string, host::Vec2> hazardHalf{
      {"rock", {0.4f, 0.3f}}, {"buffer", {0.2f, 0.45f}}, {"gate", {0.25f, 0.5f}}, {"barrier", {0.225f, 0.55f}}};
};

/// Rules of a preset. Each complaint names the file, the piece and the rule.
std::vector<std::string> ValidatePreset(const PresetDefinition& preset, const BogieReach& reach = {});

/// The ways (-1, 0, +1) a piece offers an arriving bogie.
std::vector<int> WaysOf(const PresetDefinition::RailPiece& piece);
