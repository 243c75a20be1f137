#pragma once
// The game's command line.

#include <cstdint>
#include <optional>
#include <string>

struct Options {
  bool headless = false;            ///< no window, no sound device, fixed 1/60 s frames
  int64_t frames = -1;              ///< stop after this many frames (-1: run until quit)
  std::string scene;                ///< first scene: build index or name (empty: the splash)
  int train = -1;                   ///< with --scene 3: the train of the run
  int world = -1;                   ///< with --scene 3: the world the run starts in
  uint64_t seed = 0;                ///< random seed (0: from the clock, unless headless)
  bool seedGiven = false;
  std::string contentDir;           ///< the content folder (empty: the one the game was built with)
  std::string dataDir;              ///< where progress is kept (empty: the user's data directory)
  std::string inputScript;          ///< a script of inputs
  std::string report;               ///< where the report goes ("-": standard output)
  std::string screenshot;           ///< PNG of the last frame
  bool mobile = false;              ///< behave as a phone
  int phone = 0;                    ///< which of host::kPhones a phone run pretends to be
  int windowWidth = 0, windowHeight = 0;  ///< window size (0: default)
  bool fullscreen = false;
  std::string renderAudioName;      ///< --render-audio NAME FILE.wav
  std::string renderAudioFile;
  std::string captureAudio;         ///< WAV file that takes the run's whole mix instead of the speakers
  std::string replay;               ///< a recorded run to watch (or, with --verify, to check)
  bool verify = false;              ///< re-simulate the replay headless and compare its end
  double verifyTimeLimit = 0;       ///< seconds the check may take from the start (0: no limit)
  int64_t verifyMemoryLimit = 0;    ///< megabytes of address space the check may use (0: no limit)
  bool dev = false;                 ///< running inside the development environment
  bool autopilot = false;           ///< the autopilot plays every run
  bool startupTime = false;         ///< print the seconds from the start to the first frame
  bool help = false;
};

/// The usage text.
const char* Usage();

/// Parses the arguments; on a bad one returns nothing and says why in `error`.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error);
