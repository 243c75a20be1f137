#pragma once

#include <string>
#include <vector>

#include "Host/Audio/InstrumentDefinition.h"

namespace host {

/// One note of a song or sound, resolved to absolute time.
struct NoteEvent {
  double start = 0.0;     ///< seconds from the start
  double duration = 0.0;  ///< seconds until the release begins
  float note = 60.0f;     ///< pitch as a MIDI note number (69 = A 440 Hz)
  float velocity = 1.0f;  ///< 0 to 1
  int instrument = 0;     ///< index into SongDefinition::instruments
};

/// The reverb that instruments send to.
struct ReverbDefinition {
  float size = 0.5f;  ///< 0 small room to 1 hall
  float damp = 0.5f;  ///< 0 bright to 1 dark
  float wet = 0.0f;   ///< level of the reverb's return; 0 turns it off
};

/// A song or sound file as parsed: instruments and the notes they play.
struct SongDefinition {
  std::string name;   ///< file name without extension
  std::string file;   ///< path as given, for messages
  double tempo = 60.0;  ///< beats per minute
  double length = 0.0;  ///< seconds of the song proper, without release tails
  bool loop = false;    ///< rendered to loop seamlessly (tails wrap to the start)
  float gain = 1.0f;                                ///< master level
  ReverbDefinition reverb{};                        ///< the room instruments send to
  std::vector<InstrumentDefinition> instruments{};  ///< in file order
  std::vector<NoteEvent> notes{};  ///< sorted by start
};

}  // namespace host
