// Songs and sounds: the parser, and the clip length the renderer would reserve for what it accepts.

#include "Host/Audio/SongParser.h"
#include "Host/Audio/SongRenderer.h"
#include "Host/Core/ContentError.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const host::SongDefinition song = host::SongParser::Parse(fuzz::Text(data, size), "fuzz.song", "fuzz");
    (void)host::SongRenderer::Frames(song);
  } catch (const host::ContentError&) {
  }
  return 0;
}
