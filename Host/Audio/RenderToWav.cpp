#include "Host/Audio/RenderToWav.h"

#include "Host/Audio/AudioLibrary.h"
#include "Host/Audio/SongParser.h"
#include "Host/Audio/SongRenderer.h"
#include "Host/Audio/WavFile.h"

namespace host {

std::shared_ptr<const AudioClip> RenderToWav(const std::filesystem::path& audioFolder, const std::string& name,
                                             const std::filesystem::path& wav) {
  // Only the one file is read, so a fault elsewhere in the folder does not stop a listen.
  const auto clip = SongRenderer::RenderClip(SongParser::Load(AudioLibrary::FileOf(audioFolder, name)));
  WavFile::Write(*clip, wav);
  return clip;
}

}  // namespace host
