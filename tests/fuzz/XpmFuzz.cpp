// XPM sprites as the sprite folder gives them to the reader.

#include "Host/Core/ContentError.h"
#include "Host/Video/XpmReader.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    host::ParseXpm(fuzz::Text(data, size), "fuzz.xpm");
  } catch (const host::ContentError&) {
  }
  return 0;
}
