// A preset of the line generator, and the same text read as a preset library.

#include <nlohmann/json.hpp>

#include "Host/Core/ContentError.h"
#include "Scripts/World/Level/PresetDefinition.h"
#include "Scripts/World/Level/PresetLibrary.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json j = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (j.is_discarded()) return 0;
  try {
    PresetDefinition::Parse(j, "fuzz", "fuzz.json");
  } catch (const host::ContentError&) {
  }
  try {
    PresetLibrary::Parse(j, "fuzz.json");
  } catch (const host::ContentError&) {
  }
  return 0;
}
