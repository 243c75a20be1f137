#pragma once

#include <cstdint>
#include <memory>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/SongDefinition.h"

namespace host {

/// Turns a parsed song or sound into samples, block by block, so a clip can play while the rest
/// of it is still being made, and a long song can pause for a short sound to be made first.
class SongRenderer {
 public:
  /// Frames the rendered song takes: its length, plus the release tails unless it loops.
  static int64_t Frames(const SongDefinition& song);
  /// An empty clip of the right length, named after the song.
  static std::shared_ptr<AudioClip> MakeClip(const SongDefinition& song);
  /// Renders `song` into a new, finished clip.
  static std::shared_ptr<AudioClip> RenderClip(const SongDefinition& song);

  /// A renderer of `song` into `clip` (made by MakeClip); both must outlive it.
  SongRenderer(const SongDefinition& song, AudioClip& clip);
  ~SongRenderer();
  SongRenderer(const SongRenderer&) = delete;
  SongRenderer& operator=(const SongRenderer&) = delete;

  /// Renders and publishes about `frames` more frames (whole blocks); false once the clip is full.
  bool Step(int64_t frames);
  /// Frames of the clip still to render.
  int64_t Remaining() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace host
