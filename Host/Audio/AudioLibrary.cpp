#include "Host/Audio/AudioLibrary.h"

#include <algorithm>

#include "Host/Audio/AudioFileError.h"
#include "Host/Audio/SongParser.h"
#include "Host/Audio/SongRenderer.h"
#include "Host/Core/Quoted.h"

namespace host {

namespace {
bool IsAudioFile(const std::filesystem::path& path) {
  return path.extension() == AudioLibrary::kSongExtension || path.extension() == AudioLibrary::kSoundExtension;
}
}  // namespace

AudioLibrary::AudioLibrary(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw AudioFileError(ShownPath(folder.string()), 0, "is not a folder of songs and sounds");
  }
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const bool regular = it->is_regular_file(error);
    if (error == std::errc::no_such_file_or_directory) error.clear();  // a link to nothing is no song
    if (regular && IsAudioFile(it->path())) {
      files.push_back(it->path());
    }
  }
  if (error) {
    throw AudioFileError(ShownPath(folder.string()), 0, "cannot read the folder (" + error.message() + ")");
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    SongDefinition song = SongParser::Load(file);
    if (const auto it = entries_.find(song.name); it != entries_.end()) {
      throw AudioFileError(ShownPath(file.string()), 0, "has the same name as " + it->second.song.file);
    }
    const std::string name = song.name;
    entries_.emplace(name, Entry{std::move(song), nullptr, false});
  }
}

std::shared_ptr<const AudioClip> AudioLibrary::Get(const std::string& name) {
  const auto it = entries_.find(name);
  if (it == entries_.end()) {
    return nullptr;
  }
  Entry& entry = it->second;
  if (!entry.clip) {
    entry.clip = SongRenderer::MakeClip(entry.song);
  }
  return entry.clip;
}

void AudioLibrary::Request(const AudioClip& clip) {
  const auto it = entries_.find(clip.Name());
  // Compared by address, so a foreign clip that shares a name is ignored. A set `requested` flag
  // therefore implies a non-null clip, which WaitForRequested relies on.
  if (it == entries_.end() || it->second.clip.get() != &clip || it->second.requested) {
    return;
  }
  it->second.requested = true;
  worker_.Enqueue(it->second.song, it->second.clip);
}

void AudioLibrary::WaitForRequested() {
  // Where the clips are made on this thread, waiting means making them.
  worker_.Pump(std::chrono::hours(1));
  for (const auto& [name, entry] : entries_)
    if (entry.requested) entry.clip->WaitUntilComplete();
}

const SongDefinition* AudioLibrary::Definition(const std::string& name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second.song;
}

std::vector<std::string> AudioLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) {
    names.push_back(name);
  }
  return names;
}

std::filesystem::path AudioLibrary::FileOf(const std::filesystem::path& folder, const std::string& name) {
  // The song extension is tried first, so it wins when a folder holds both files for one name.
  for (const char* extension : {kSongExtension, kSoundExtension}) {
    std::filesystem::path path = folder / (name + extension);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      return path;
    }
  }
  throw AudioFileError((folder / name).string(), 0, "no such song or sound (looked for .song and .sound)");
}

}  // namespace host
