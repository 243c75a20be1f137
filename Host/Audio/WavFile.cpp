/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and hands it to
 * the stream in one write. Numbers are split with shifts, low byte first, so the result doesn't
 * depend on the byte order of the machine.
 */
#include "Host/Audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace host {

namespace {
void PutU32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
// Copies exactly four characters, which is why "fmt " carries a trailing blank.
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

void WavFile::Write(const AudioClip& clip, const std::filesystem::path& path) {
  clip.WaitUntilComplete();
  const auto samples = static_cast<uint32_t>(clip.Frames() * kAudioChannels);
  const uint32_t dataBytes = samples * 2;
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data chunk head
  // make 36, then the samples.
  PutU32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // PCM
  PutU16(bytes, kAudioChannels);
  PutU32(bytes, kAudioSampleRate);
  PutU32(bytes, kAudioSampleRate * kAudioChannels * 2);
  PutU16(bytes, kAudioChannels * 2);
  PutU16(bytes, 16);
  PutTag(bytes, "data");
  PutU32(bytes, dataBytes);
  const int16_t* data = clip.Samples();
  for (uint32_t i = 0; i < samples; ++i) PutU16(bytes, static_cast<uint16_t>(data[i]));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error(path.string() + ": cannot be written");
  }
}

}  // namespace host
