#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/Audio/AudioClip.h"
#include "Host/Audio/RenderWorker.h"
#include "Host/Audio/SongDefinition.h"

namespace host {

/// The game's songs and sounds by name. Every file of the folder is read and checked when the
/// library opens (that is quick). A clip is synthesised only when something is about to play
/// it, on a background thread (where there are none, a little every frame), and plays as soon
/// as its first block is ready.
class AudioLibrary {
 public:
  /// File extension of songs.
  static constexpr const char* kSongExtension = ".song";
  /// File extension of sound effects.
  static constexpr const char* kSoundExtension = ".sound";

  /// Reads every song and sound file in `folder`; throws AudioFileError on the first bad one.
  explicit AudioLibrary(const std::filesystem::path& folder);

  /// The clip of that name (its length known, its samples not made yet), or null.
  std::shared_ptr<const AudioClip> Get(const std::string& name);
  /// Starts synthesising `clip` in the background unless that has begun; ignores clips that
  /// are not this library's.
  void Request(const AudioClip& clip);
  /// Blocks until every clip requested so far is synthesised, so memory can be measured whole.
  void WaitForRequested();
  /// Where there are no threads, synthesises requested clips for about `budget` (once a frame).
  void Pump(std::chrono::microseconds budget) { worker_.Pump(budget); }
  /// The parsed file of that name, or null.
  const SongDefinition* Definition(const std::string& name) const;
  /// Names of every song and sound, sorted.
  std::vector<std::string> Names() const;
  /// The song or sound file of `name` in `folder`; throws AudioFileError when there is none.
  static std::filesystem::path FileOf(const std::filesystem::path& folder, const std::string& name);

 private:
  struct Entry {
    SongDefinition song;
    std::shared_ptr<AudioClip> clip;
    bool requested = false;
  };
  std::map<std::string, Entry> entries_;
  // Declared last, so it stops before the songs it renders are freed.
  RenderWorker worker_;
};

}  // namespace host
