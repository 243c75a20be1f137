// The real SDL path, through SDL's "disk" driver, which writes the device's stream to a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Host/Audio/AudioMixer.h"
#include "Host/Audio/AudioDevice.h"
#include "Host/Audio/SdlAudioDevice.h"

namespace host {
namespace {

// Runs the device code from both ends: a clip played through a real SDL device, and an SDL driver
// name that cannot be opened. The first test plays a ramp, lets the device go, then reads the raw
// file back as floats and looks for the ramp in it. The second checks that a silent device takes
// over and that its clock still moves the mixer's sources. The environment is set before a device
// is opened, since SDL picks its driver when audio starts.
std::vector<float> ReadFloats(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> floats(bytes.size() / sizeof(float));
  std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
  return floats;
}

TEST(SdlAudioDevice, DiskDriverReceivesExactlyWhatTheMixerPlays) {
  // The process id keeps two runs at the same time from writing to one file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("bogie-audio-" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);

  // A ramp that nobody would mistake for silence or for another clip.
  constexpr int kFrames = 4000;
  std::vector<float> ramp;
  for (int i = 0; i < kFrames; ++i) {
    // Dividing by a power of two is exact in a float, so the samples can be compared bit for bit.
    // The first is 1/8192, not zero, which lets the search below find the start; the last is
    // 4000/8192, about 0.49, well inside full scale.
    ramp.push_back(static_cast<float>(i + 1) / 8192.0f);
    ramp.push_back(-static_cast<float>(i + 1) / 8192.0f);
  }
  AudioMixer mixer;
  const SourceId source = mixer.CreateSource();
  mixer.SetClip(source, AudioClip::FromSamples("ramp", ramp));
  {
    // The device lives only in this block, so it is gone before the file is read.
    std::string error;
    auto device = SdlAudioDevice::Open(mixer, error);
    ASSERT_TRUE(device) << error;
    mixer.Play(source);
    // The driver paces itself with a short sleep per buffer; this only waits for it.
    for (int i = 0; i < 10000 && mixer.IsPlaying(source); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(mixer.IsPlaying(source)) << "the clip never finished on the SDL device";
  }
  const std::vector<float> stream = ReadFloats(file);
  std::filesystem::remove(file);

  const auto first = std::find_if(stream.begin(), stream.end(), [](float s) { return s != 0.0f; });
  ASSERT_NE(first, stream.end()) << "the device wrote only silence";
  // Both comparisons below walk ramp.size() samples from first, so a shorter stream has to stop
  // the test here.
  ASSERT_GE(stream.end() - first, static_cast<ptrdiff_t>(ramp.size()));
  EXPECT_EQ((first - stream.begin()) % kAudioChannels, 0) << "left and right stay in order";
  EXPECT_TRUE(std::equal(ramp.begin(), ramp.end(), first)) << "the stream holds the clip sample for sample";
  EXPECT_TRUE(std::all_of(first + static_cast<ptrdiff_t>(ramp.size()), stream.end(),
                          [](float s) { return s == 0.0f; }))
      << "silence after the clip's end";
}

TEST(OpenAudioDevice, WithoutASoundDeviceItPlaysSilentlyAndSaysSoOnce) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioMixer mixer;
  ::testing::internal::CaptureStderr();
  const auto device = OpenAudioDevice(mixer, AudioOutput::Speakers);
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(device);
  EXPECT_TRUE(device->IsSilent());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("plays silently"), std::string::npos) << said;
  // Silent, but time still passes for the sources.
  const SourceId source = mixer.CreateSource();
  // Samples are interleaved in pairs, so 2 * 48000 floats are 48000 frames, and half a second is
  // 24000 of them.
  mixer.SetClip(source, AudioClip::FromSamples("one second", std::vector<float>(2 * 48000, 0.1f)));
  mixer.Play(source);
  device->AdvanceTo(0.5);
  EXPECT_EQ(mixer.TimeSamples(source), 24000);
}

}  // namespace
}  // namespace host
