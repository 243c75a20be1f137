#pragma once
// Turns a compact preset into the object description of its template: the preset root with its
// RailPreset, rail pieces from the rail template with their track drawn along the joint lines,
// direction lamps and hazards from their templates.

#include <nlohmann/json.hpp>

#include "Scripts/World/Level/PresetDefinition.h"

/// The template object description of a preset (the format of Content/Templates files).
nlohmann::json BuildPresetObject(const PresetDefinition& preset);
