#pragma once
// Rail presets placed in a scene by hand (the game scene's first stretch) are templates named
// "Presets/NAME", built from Content/Presets/NAME.json by the same rules and builder as the
// library's, so they are checked and drawn like every generated stretch.

/// The template prefix of presets.
inline constexpr const char* kPresetTemplatePrefix = "Presets/";

/// Makes "Presets/NAME" templates load from the preset files (idempotent).
void InstallPresetTemplates();
