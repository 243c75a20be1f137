/*
 * Registers a callback that loads, checks and describes the preset behind a template name.
 */
#include "Scripts/World/Level/PresetTemplates.h"

#include "Host/Core/ContentError.h"
#include "Host/Core/Runtime.h"
#include "Scripts/World/Level/PresetBuilder.h"
#include "Scripts/World/Level/PresetDefinition.h"
#include "Scripts/World/Level/PresetValidator.h"

void InstallPresetTemplates() {
  host::Runtime::InstallTemplateDescriber(
      kPresetTemplatePrefix, [](host::Runtime& rt, const std::string& name, std::string& file) {
        const PresetDefinition preset = PresetDefinition::Load(rt.contentDir(), name);
        file = preset.file;
        // The exception carries just the first fault of the list; a preset with any fault never
        // gets to the builder.
        if (const auto faults = ValidatePreset(preset); !faults.empty()) throw host::ContentError(faults.front());
        return BuildPresetObject(preset);
      });
}
