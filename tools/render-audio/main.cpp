// render-audio NAME FILE.wav [CONTENT_DIR]: synthesises one song or sound of Content/Audio and
// writes it as a WAV file, to listen to it or look at it with sox.
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>

#include "Host/Audio/RenderToWav.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: render-audio NAME FILE.wav [CONTENT_DIR]\n"
                 "  NAME is a song or sound of CONTENT_DIR/Audio without its extension\n";
    return 2;
  }
  const std::filesystem::path content = argc == 4 ? argv[3] : BOGIE_CONTENT_DIR;
  try {
    const auto clip = host::RenderToWav(content / "Audio", argv[1], argv[2]);
    // Peak and loudness, to balance the songs against each other while composing.
    double peak = 0.0;
    double energy = 0.0;
    const int64_t samples = clip->Frames() * host::kAudioChannels;
    for (int64_t i = 0; i < samples; ++i) {
      const double s = clip->SampleAt(i);
      peak = std::max(peak, std::fabs(s));
      energy += s * s;
    }
    const double rms = std::sqrt(energy / static_cast<double>(std::max<int64_t>(samples, 1)));
    std::cout << argv[2] << ": " << clip->Length() << " s, peak " << 20 * std::log10(std::max(peak, 1e-9))
              << " dBFS, rms " << 20 * std::log10(std::max(rms, 1e-9)) << " dBFS\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
