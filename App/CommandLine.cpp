#include "App/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <iterator>

#include "Host/Core/Quoted.h"
#include "Host/Input/PhoneScreen.h"

const char* Usage() {
  return "usage: bogie-drift [--headless] [--frames N] [--scene INDEX|NAME] [--train T --world W]\n"
         "                   [--seed N] [--data-dir DIR] [--content DIR] [--input FILE] [--report FILE|-]\n"
         "                   [--screenshot FILE.png] [--mobile] [--phone 1080x1920|1080x2400]\n"
         "                   [--window WxH] [--fullscreen]"
         " [--render-audio NAME FILE.wav] [--dev]\n"
         "                   [--capture-audio FILE.wav] [--autopilot] [--startup-time]\n"
         "                   [--replay FILE [--verify [--verify-time-limit SECONDS] [--verify-memory-limit MB]]]\n";
}

namespace {

// Accepts the text only when all of it is one number from lo to hi. from_chars skips no spaces and
// takes no plus sign; "12x" fails because reading stops at the x, and an overflowing number fails
// through ec. A number outside the range has already been stored in out, so a caller must drop out
// when this returns false.
template <class T>
bool ParseNumber(const std::string& s, T& out, T lo, T hi) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && out >= lo && out <= hi;
}

// A song's or sound's name is a file name of the audio folder, never a path out of it.
bool IsAudioName(const std::string& name) {
  if (name.empty()) return false;
  // The cast keeps isalnum defined for bytes above 127, which can be negative as a plain char.
  for (char ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_') return false;
  return true;
}

}  // namespace

std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = host::Quoted(arg) + " needs " + what;
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    auto bad = [&](const std::string& v, const char* what) {
      error = arg + ": " + host::Quoted(v) + " is not " + what;
      return std::nullopt;
    };
    if (arg == "--headless") o.headless = true;
    else if (arg == "--mobile") o.mobile = true;
    else if (arg == "--fullscreen") o.fullscreen = true;
    else if (arg == "--dev") o.dev = true;
    else if (arg == "--startup-time") o.startupTime = true;
    else if (arg == "--verify") o.verify = true;
    else if (arg == "--autopilot") o.autopilot = true;
    else if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--frames") {
      const auto v = value("a number of frames");
      if (!v) return std::nullopt;
      if (!ParseNumber<int64_t>(*v, o.frames, 0, INT64_MAX)) return bad(*v, "a number of frames (0 or more)");
    } else if (arg == "--scene") {
      const auto v = value("a scene index or name");
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v, "a scene index or name");
      o.scene = *v;
    } else if (arg == "--train") {
      const auto v = value("a train number");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.train, 0, 2)) return bad(*v, "a train (0, 1 or 2)");
    } else if (arg == "--world") {
      const auto v = value("a world number");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.world, 0, 3)) return bad(*v, "a world (0 to 3)");
    } else if (arg == "--verify-time-limit") {
      const auto v = value("a number of seconds");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.verifyTimeLimit, 0.001, 1e6)) return bad(*v, "a time in seconds (0.001 to 1000000)");
    } else if (arg == "--verify-memory-limit") {
      const auto v = value("a number of megabytes");
      if (!v) return std::nullopt;
      if (!ParseNumber<int64_t>(*v, o.verifyMemoryLimit, 1, int64_t{1} << 30)) return bad(*v, "a size in megabytes (1 or more)");
    } else if (arg == "--seed") {
      const auto v = value("a number");
      if (!v) return std::nullopt;
      if (!ParseNumber<uint64_t>(*v, o.seed, 0, UINT64_MAX)) return bad(*v, "a seed (a whole number)");
      o.seedGiven = true;
    } else if (arg == "--data-dir" || arg == "--content" || arg == "--input" || arg == "--report" || arg == "--screenshot" ||
               arg == "--capture-audio" || arg == "--replay") {
      const auto v = value("a file or folder");
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v, "a path");
      (arg == "--data-dir"        ? o.dataDir
       : arg == "--content"       ? o.contentDir
       : arg == "--input"         ? o.inputScript
       : arg == "--report"        ? o.report
       : arg == "--capture-audio" ? o.captureAudio
       : arg == "--replay"        ? o.replay
                                  : o.screenshot) = *v;
    } else if (arg == "--window") {
      const auto v = value("a size WxH");
      if (!v) return std::nullopt;
      const size_t x = v->find('x');
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), o.windowWidth, 64, 16384) ||
          !ParseNumber(v->substr(x + 1), o.windowHeight, 64, 16384))
        return bad(*v, "a window size such as 1280x720");
    } else if (arg == "--phone") {
      const auto v = value("a phone's size");
      if (!v) return std::nullopt;
      int width = 0, height = 0;
      const size_t x = v->find('x');
      const bool sized = x != std::string::npos && ParseNumber(v->substr(0, x), width, 1, 16384) &&
                         ParseNumber(v->substr(x + 1), height, 1, 16384);
      o.phone = -1;
      for (int k = 0; sized && k < static_cast<int>(std::size(host::kPhones)); ++k)
        if (host::kPhones[k].width == width && host::kPhones[k].height == height) o.phone = k;
      if (o.phone < 0) return bad(*v, "one of the phones 1080x1920 and 1080x2400");
      o.mobile = true;
    } else if (arg == "--render-audio") {
      if (i + 2 >= argc) {
        error = "--render-audio needs a song or sound name and a .wav file";
        return std::nullopt;
      }
      o.renderAudioName = argv[++i];
      o.renderAudioFile = argv[++i];
      if (!IsAudioName(o.renderAudioName))
        return bad(o.renderAudioName, "the name of a song or sound (letters, digits, - and _, like music120)");
      if (o.renderAudioFile.empty()) return bad(o.renderAudioFile, "a .wav file");
    } else {
      error = "unknown option " + host::Quoted(arg);
      return std::nullopt;
    }
  }
  if ((o.train >= 0) != (o.world >= 0)) {
    error = "--train and --world go together";
    return std::nullopt;
  }
  if (o.autopilot && !o.replay.empty()) {
    error = "--autopilot plays runs of its own; a replay plays the inputs it recorded";
    return std::nullopt;
  }
  if (o.verify && (o.replay.empty() || !o.headless)) {
    error = "--verify goes with --headless --replay FILE";
    return std::nullopt;
  }
  if (!o.replay.empty() && (o.train >= 0 || !o.scene.empty())) {
    error = "--replay brings its own scene, train and world";
    return std::nullopt;
  }
  if (!o.verify && (o.verifyTimeLimit > 0 || o.verifyMemoryLimit > 0)) {
    error = "--verify-time-limit and --verify-memory-limit go with --verify";
    return std::nullopt;
  }
  if (o.verify && !o.inputScript.empty()) {
    error = "--verify plays the replay's own inputs; --input drives only the viewer of a watched replay";
    return std::nullopt;
  }
  if (o.train >= 0 && o.scene.empty()) o.scene = "3";
  return o;
}
