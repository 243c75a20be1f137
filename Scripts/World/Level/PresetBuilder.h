#pragma once
// Turns a compact preset into the object description of its template: the preset root with its
// RailPreset, rail pieces from the rail template with their track drawn along the joint lines,
// direction lamps and hazards from their templates.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Scripts/World/Level/PresetDefinition.h"

/// The template object description of a preset (the format of Content/Templates files).
nlohmann::json BuildPresetObject(const PresetDefinition& preset);
/// The templates that description starts objects from (a name may come more than once).
std::vector<std::string> TemplatesOfPreset(const PresetDefinition& preset);
