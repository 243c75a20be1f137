// A sprite sheet's description beside a small image of the sprite folder.

#include "Host/Core/ContentError.h"
#include "Host/Video/SpriteSheet.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = fuzz::Scratch();
  fuzz::WriteFile(dir / "sheet.xpm", "\"4 2 2 1\",\n\"r c #FF0000\",\n\"g c #00FF00\",\n\"rrgg\",\n\"rrgg\"\n");
  fuzz::WriteFile(dir / "sheet.json", fuzz::Text(data, size));
  try {
    host::SpriteSheet::Load((dir / "sheet.xpm").string());
  } catch (const host::ContentError&) {
  }
  return 0;
}
