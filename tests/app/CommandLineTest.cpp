// The program as a player or a script runs it: options, reports, input scripts, exit codes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "Host/Core/Replay.h"
#include "Host/Input/PhoneScreen.h"
#include "Host/Replay/ReplayWatch.h"

namespace {

// Starts the built game through a shell, as a user would, and checks its exit code, its printed
// text and the files it leaves; a few tests call the option parser directly instead. Game gathers
// one run into an Outcome, and the tests cut the JSON report out of the text from its opening
// brace. Input scripts and altered replays go through TempFile, and the caller removes them. A
// test that needs the data folder afterwards passes a second --data-dir, which follows the one
// Game adds and has to win over it. Expected numbers rest on 60 frames and 48000 stereo sample
// pairs a second.
struct Outcome {
  // Stays at -1 unless the process exited by itself, so no expected exit code can match by
  // accident.
  int code = -1;
  std::string out;  // standard output and standard error together
};

// Runs the game with these arguments (a fresh data folder each time). A game that has not ended
// after ten minutes, far longer than any of these runs takes even under the sanitizers, is
// killed, so a hang fails its test instead of holding up the suite.
Outcome Game(const std::string& args) {
  static int counter = 0;
  const std::string dir = std::filesystem::temp_directory_path() / ("bogie-app-" + std::to_string(getpid()) + "-" +
                                                                     std::to_string(counter++));
  const std::string cmd = "timeout -s KILL 600 " + std::string(BOGIE_BINARY) + " --data-dir " + dir + " " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::filesystem::remove_all(dir);
  return r;
}

// Writes the text by its length, so replay bytes with zeros among them survive. The unnamed stream
// closes at the end of its statement, so the file is complete before the game opens it. Using a
// name again in the same process overwrites the earlier file.
std::string TempFile(const std::string& name, const std::string& text) {
  const std::string path = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
  std::ofstream(path) << text;
  return path;
}

TEST(Program, AHeadlessRunReportsItsFramesClockAndScene) {
  const Outcome r = Game("--headless --frames 120 --report -");
  ASSERT_EQ(r.code, 0) << r.out;
  // Skips whatever was printed before the report. Without a brace substr throws, which fails the
  // test.
  const auto report = nlohmann::json::parse(r.out.substr(r.out.find('{')));
  EXPECT_EQ(report["frames"], 120);
  // 120 frames at 60 a second make exactly 2 seconds; the clock follows the frame count and not
  // the time the run really took.
  EXPECT_DOUBLE_EQ(report["clock"].get<double>(), 2.0);
  EXPECT_EQ(report["scene"], 0);
  EXPECT_TRUE(report["objects"].is_number());
  // Asked, the start-up time comes once, before the report; the report itself stays the same.
  const Outcome timed = Game("--headless --frames 120 --report - --startup-time");
  ASSERT_EQ(timed.code, 0) << timed.out;
  double seconds = -1;
  // Matches from the first character of the output, so nothing may be printed before this line; 1
  // means that the number was read.
  ASSERT_EQ(std::sscanf(timed.out.c_str(), "first frame %lf s after the start\n", &seconds), 1) << timed.out;
  EXPECT_GT(seconds, 0);
  EXPECT_LT(timed.out.find('{'), timed.out.size());
  // Compares the report text of two separate runs, so a report holding a wall-clock time or a
  // folder name that changes from run to run would break this.
  EXPECT_EQ(timed.out.substr(timed.out.find('{')), r.out.substr(r.out.find('{')));
}

TEST(Program, BadOptionsGiveTheUsageAndExitCodeTwo) {
  for (const char* args : {"--bogus", "--frames", "--frames -3", "--train 1", "--train 5 --world 0",
                           "--window 12", "--phone 1080x2401", "--phone tall", "--phone",
                           "--scene nowhere --headless --frames 1", "--verify", "--replay a.replay --verify", "--replay a.replay",
                           "--replay a.replay --train 0 --world 0", "--headless --replay a.replay --verify --autopilot",
                           "--headless --replay a.replay --verify-time-limit 5", "--headless --replay a.replay --verify --verify-time-limit 0",
                           "--headless --replay a.replay --verify --verify-time-limit nan", "--headless --replay a.replay --verify-memory-limit 512",
                           "--headless --replay a.replay --verify --verify-memory-limit 0", "--headless --replay a.replay --verify --verify-memory-limit 2G"}) {
    const Outcome r = Game(args);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
    EXPECT_NE(r.out.find("bogie-drift: "), std::string::npos) << args;
  }
  EXPECT_NE(Game("--bogus").out.find("usage: bogie-drift"), std::string::npos);
}

TEST(Program, AMalformedInputScriptStopsBeforeTheFirstFrameNamingTheLine) {
  // The first line is good and the second is not, so the message has to say 2: lines count from 1.
  const std::string script = TempFile("bad.input", "0 key Up\n5 key Plunger\n");
  const Outcome r = Game("--headless --frames 10 --input " + script);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find(script + ":2: unknown key \"Plunger\""), std::string::npos) << r.out;
  std::filesystem::remove(script);
}

TEST(Program, AKeptReplayIsVerifiedAndAnAlteredOneIsNot) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-app-replay-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  // The frame count is an upper limit of 50 seconds; the replay is read from this folder after the
  // program has ended.
  ASSERT_EQ(Game("--data-dir " + dir.string() + " --headless --train 1 --world 3 --frames 3000").code, 0);
  std::ifstream in(dir / "last-run.replay", std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Also guards the edits below, which index byte 7 and the fifth byte from the end.
  ASSERT_GT(kept.size(), 100u);
  // Two copies that differ from the kept replay in one byte each. The XOR flips a bit whatever the
  // byte was, and the choice between z and y gives a new letter even if a z was there.
  std::string moved = kept, otherBuild = kept;
  moved[moved.size() - 5] ^= 0x01;  // the lowest bit of the front's x at the end
  otherBuild[7] = otherBuild[7] == 'z' ? 'y' : 'z';  // a letter of the code version
  struct Case {
    const char* what;
    std::string bytes;
    int code;
    std::string says;
  };
  // The exit code tells the outcomes apart: 0 for the same end, 1 for a replay that was played but
  // ended differently, 2 for one that is refused.
  const Case cases[] = {
      {"as kept", kept, 0, "verified: "},
      {"another end", moved, 1, "recorded: "},
      {"another build", otherBuild, 2, "the replay was recorded by version "},
      {"no replay", "score x 1 2\n", 2, "this is not a replay of Bogie Drift"},
  };
  for (const Case& c : cases) {
    const std::string file = TempFile("run.replay", c.bytes);
    const Outcome r = Game("--headless --replay " + file + " --verify");
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
    // A differing end is reported with both sides, recorded and replayed, so the second one is
    // looked for too.
    if (c.code == 1) {
      EXPECT_NE(r.out.find("replayed: "), std::string::npos) << r.out;
    }
    std::filesystem::remove(file);
  }
  std::filesystem::remove_all(dir);
}

// Where the fixed step starts in the file: the first byte at which the encoder writes the replay
// apart from one without a step (0.02's lowest byte is not zero).
size_t FixedStepAt(const host::Replay& plain) {
  host::Replay stepless = plain;
  stepless.header.clock.fixedDeltaTime = 0;
  const std::string a = host::EncodeReplay(plain), b = host::EncodeReplay(stepless);
  return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

TEST(Program, AReplayWhoseClockThisBuildCouldNotRecordIsRefusedAndNeverHangs) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-app-clock-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  ASSERT_EQ(Game("--data-dir " + dir.string() + " --headless --scene 3 --train 0 --world 0 --frames 600").code, 0);
  std::ifstream in(dir / "last-run.replay", std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const host::Replay recorded = host::DecodeReplay(kept, "last-run.replay");
  // Each of these hung the check, let a run at another pace through or ended it as another end.
  struct Case {
    const char* what;
    void (*forge)(host::Replay&);
    const char* field;
  };
  const Case cases[] = {
      {"a fixed step of zero", [](host::Replay& r) { r.header.clock.fixedDeltaTime = 0; }, "the fixed step"},
      {"a tiny fixed step", [](host::Replay& r) { r.header.clock.fixedDeltaTime = 1e-30f; }, "the fixed step"},
      {"a huge time scale", [](host::Replay& r) { r.header.clock.timeScale = 1e30f; }, "the time scale"},
      {"a slowed clock", [](host::Replay& r) { r.header.clock.timeScale = 0.5f; }, "the time scale"},
      {"a huge accumulator", [](host::Replay& r) { r.header.clock.accumulator = 1.67e243; }, "the step accumulator"},
      {"a negative frame-time cap", [](host::Replay& r) { r.header.clock.maximumDeltaTime = -1; }, "the frame-time cap"},
      {"the last frame count", [](host::Replay& r) { r.header.clock.frameCount = INT64_MAX; }, "the frame count"},
      {"a clock of ages", [](host::Replay& r) { r.header.clock.unscaledTime = 1e15; }, "the clock's unscaled time"},
      {"a screen of 65536 x 65536", [](host::Replay& r) { r.header.screenWidth = r.header.screenHeight = 65536; },
       "the screen width"},
      {"the menu for a run", [](host::Replay& r) { r.header.sceneIndex = 2; }, "the scene 2 is not the run's scene 3"},
      {"a scene there is not", [](host::Replay& r) { r.header.sceneIndex = 1000; }, "the scene 1000 is not the run's scene 3"},
      // The choices of the run, which the game takes as the player's: a train or world there is
      // not, a best time of no number, a key on two actions at once or no control at all.
      {"a train there is not", [](host::Replay& r) { r.header.launch["train"] = 7; }, "the choice train 7 is out of range"},
      {"a world there is not", [](host::Replay& r) { r.header.launch["world"] = -1; }, "the choice world -1 is out of range"},
      {"a choice never recorded", [](host::Replay& r) { r.header.launch["speed"] = 2; }, "the choice speed is none"},
      {"a best time of no number", [](host::Replay& r) { r.header.launch["record"] = std::bit_cast<int>(NAN); },
       "the choice record is no best time"},
      {"a key on two actions", [](host::Replay& r) { r.header.launch["keysBackUp"] = r.header.launch["keysFrontUp"] = static_cast<int>(host::Key::Q) + 1; },
       "does both"},
      {"a control that is none", [](host::Replay& r) { r.header.launch["padPause"] = 250; },
       "the choice padPause names no control that can be bound"},
  };
  for (const Case& c : cases) {
    host::Replay forged = recorded;
    c.forge(forged);
    const std::string file = TempFile("forged.replay", host::EncodeReplay(forged));
    const Outcome r = Game("--headless --replay " + file + " --verify");
    EXPECT_EQ(r.code, 2) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.field), std::string::npos) << c.what << "\n" << r.out;
    std::filesystem::remove(file);
  }
  // The step zeroed in place, as a hand with a hex editor would.
  std::string zeroed = kept;
  const size_t step = FixedStepAt(recorded);
  zeroed.replace(step, 4, std::string(4, '\0'));
  const std::string file = TempFile("zeroed.replay", zeroed);
  const Outcome r = Game("--headless --replay " + file + " --verify");
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find(": byte " + std::to_string(step) + ": the fixed step 0 is not the"), std::string::npos) << r.out;
  std::filesystem::remove(file);
  std::filesystem::remove_all(dir);
}

TEST(Program, AVerifierLimitsTheTimeAndTheMemoryOfACheckEachWithItsOwnEnd) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-app-limits-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  ASSERT_EQ(Game("--data-dir " + dir.string() + " --headless --train 1 --world 3 --frames 3000").code, 0);
  const std::string file = (dir / "last-run.replay").string();
  struct Case {
    const char* what;
    std::string limits;
    int code;
    std::string says;
    bool limitsMemory;
  };
  const Case cases[] = {
      {"time enough", "--verify-time-limit 600", 0, "verified: ", false},
      // Reading the content alone takes longer than a millisecond.
      {"no time", "--verify-time-limit 0.001", 3, "the check did not end within its time limit of 0.001 s", false},
      {"memory enough", "--verify-memory-limit 8192", 0, "verified: ", true},
      {"no memory", "--verify-memory-limit 1", 4, "the check needs more than its memory limit of 1 MB", true},
  };
  for (const Case& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer maps terabytes of shadow memory at start, so no cap on the address
    // space leaves it room to run.
    if (c.limitsMemory) continue;
#endif
    const Outcome r = Game("--headless --replay " + file + " --verify " + c.limits);
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
    if (c.code > 0) {
      EXPECT_NE(r.out.find("bogie-drift: " + file + ": the check"), std::string::npos) << c.what << "\n" << r.out;
    }
  }
  std::filesystem::remove_all(dir);
}

// A run kept by the game itself, to watch: the steam locomotive in the night city, which ends on
// its own within a few seconds.
std::string KeptRun(const std::filesystem::path& dir) {
  // Clears what an earlier process with the same id may have left, so the replay returned comes
  // from this run.
  std::filesystem::remove_all(dir);
  // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return a
  // string.
  EXPECT_EQ(Game("--data-dir " + dir.string() + " --headless --train 1 --world 3 --frames 3000").code, 0);
  return (dir / "last-run.replay").string();
}

TEST(Program, AWatchedReplayEndsAsRecordedWhileTheViewerDrivesOnlyThePlayback) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-app-watch-" + std::to_string(getpid()));
  const std::string file = KeptRun(dir);
  const host::Replay recorded = host::LoadReplay(file);
  const auto frames = static_cast<int64_t>(recorded.frames.size());
  // Several cases look at the watch after 100 program frames, and a shorter recording could reach
  // its end before the pause or speed they check.
  ASSERT_GT(frames, 100);
  // The PAUSE and SLOWER buttons of a 16:9 screen, as fractions from the top left.
  const std::string pauseButton = "0.43 0.93", slowerButton = "0.30 0.93";
  struct Case {
    const char* what;
    std::string input;
    // Frames the program itself runs, given to --frames. At another speed or after a pause this
    // differs from the recorded frames played.
    int64_t hostFrames;
    int64_t played;  ///< recorded frames played by then
    double speed;
    bool paused;
    const char* mark;  ///< a part of what the mark says
  };
  // Played is the running time multiplied by the speed. A pause at frame 30 holds it at 30; paused
  // from 30 to 50, 100 frames play 80; at double speed 40 frames play 80, and at half speed 80
  // play 40. The 200 extra frames of the first two cases outlast the 2.5 seconds, or 150 frames,
  // that a watch stays after its end.
  const Case cases[] = {
      {"to its end", "", frames + 200, frames, 1, false, "END"},
      // The run's own keys do nothing to it in a viewer's hands: it still ends as recorded.
      {"the run's keys", "3 key W\n9 key-down S\n20 key-down K\n", frames + 200, frames, 1, false, "END"},
      {"Space", "30 key Space\n", 100, 30, 1, true, "PAUSED"},
      {"a tap", "30 touch-down 0 0.5 0.4\n31 touch-up 0\n", 100, 30, 1, true, "PAUSED"},
      {"the pause button", "30 pointer-down " + pauseButton + "\n31 pointer-up\n", 100, 30, 1, true, "PAUSED"},
      {"the window losing the focus", "30 focus-lost\n", 100, 30, 1, true, "PAUSED"},
      {"Space twice", "30 key Space\n50 key Space\n", 100, 80, 1, false, "REPLAY"},
      {"faster", "0 key Right\n", 40, 80, 2, false, "x2"},
      {"slower", "0 pointer-down " + slowerButton + "\n1 pointer-up\n", 80, 40, 0.5, false, "x0.5"},
      // A pad drives the watch as the keys do; the run's own pad presses are its recorded ones.
      {"a pad's A", "30 pad-button 0 A\n", 100, 30, 1, true, "PAUSED"},
      {"a pad's A twice", "30 pad-button 0 A\n50 pad-button 0 Start\n", 100, 80, 1, false, "REPLAY"},
      {"a pad's stick", "0 pad-axis 0 LeftX 0.9\n", 40, 80, 2, false, "x2"},
      {"a pad's shoulder", "0 pad-button 0 LeftShoulder\n", 80, 40, 0.5, false, "x0.5"},
  };
  for (const Case& c : cases) {
    const std::string script = TempFile("watch.input", c.input);
    const Outcome r = Game("--headless --replay " + file + " --frames " + std::to_string(c.hostFrames) +
                           " --report - --input " + script);
    ASSERT_EQ(r.code, 0) << c.what << "\n" << r.out;
    // Looks for a brace followed by a line break, so a brace inside an earlier printed line is not
    // taken for the start of the report.
    const auto report = nlohmann::json::parse(r.out.substr(r.out.find("{\n")));
    const auto& watch = report["watch"];
    EXPECT_EQ(watch["played"], c.played) << c.what;
    EXPECT_DOUBLE_EQ(watch["speed"].get<double>(), c.speed) << c.what;
    EXPECT_EQ(watch["paused"], c.paused) << c.what;
    EXPECT_NE(watch["mark"].get<std::string>().find(c.mark), std::string::npos) << c.what << ": " << watch["mark"];
    // Just the cases that played all recorded frames have an end to compare; the paused and
    // half-played ones stop in the middle of the run.
    if (c.played == frames) {
      EXPECT_EQ(report["lastRun"]["cause"], recorded.result.cause) << c.what;
      EXPECT_NEAR(report["lastRun"]["time"].get<double>(), recorded.result.time, 1e-6) << c.what;
      EXPECT_NEAR(report["lastRun"]["x"].get<double>(), recorded.result.x, 1e-6) << c.what;
    }
    std::filesystem::remove(script);
  }
  std::filesystem::remove_all(dir);
}

TEST(Program, AWatchEndsOnEscapeOrAMomentAfterTheRunAndChangesNoProgress) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-app-left-" + std::to_string(getpid()));
  const std::string file = KeptRun(dir);
  const auto frames = static_cast<int64_t>(host::LoadReplay(file).frames.size());
  // Reads a whole file of the data folder for a byte comparison. A file that can't be opened gives
  // an empty string.
  const auto bytes = [&](const char* name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string progress = bytes("progress.store"), service = bytes("game-service.data");
  // Without this, two failed reads would compare as equal below and the check on progress would
  // pass for nothing.
  ASSERT_FALSE(progress.empty());
  // Escape or a pad's B leaves at once and the program with it; left alone, it ends 2.5 s after the crash.
  for (const char* leave : {"40 key Escape\n", "40 pad-button 0 B\n"}) {
    const std::string script = TempFile("leave.input", leave);
    // Watches with the data folder the run was kept in, so that anything a watch saved would land
    // in the files compared at the end.
    const Outcome left = Game("--data-dir " + dir.string() + " --headless --replay " + file + " --report - --input " + script);
    ASSERT_EQ(left.code, 0) << left.out;
    EXPECT_EQ(nlohmann::json::parse(left.out.substr(left.out.find("{\n")))["watch"]["played"], 40) << leave;
    std::filesystem::remove(script);
  }
  // No --frames here: the program has to end by itself after the run.
  const Outcome ended = Game("--data-dir " + dir.string() + " --headless --replay " + file + " --report -");
  ASSERT_EQ(ended.code, 0) << ended.out;
  const auto report = nlohmann::json::parse(ended.out.substr(ended.out.find("{\n")));
  EXPECT_EQ(report["watch"]["played"], frames);
  // 2.5 seconds are 150 frames, so a run of 400 frames should end the program at about 550, give
  // or take two.
  EXPECT_NEAR(report["frames"].get<double>(), static_cast<double>(frames) + 2.5 * 60, 2);
  // Read after all three watches, the two left early and the one that ran out, so a change made by
  // any of them shows.
  EXPECT_EQ(bytes("progress.store"), progress) << "watching changed the progress";
  EXPECT_EQ(bytes("game-service.data"), service) << "watching changed the leaderboards";
  std::filesystem::remove_all(dir);
}

// The 16-bit samples of a WAV file as the game writes them, from -1 to 1, stereo interleaved.
std::vector<float> WavSamples(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t data = bytes.find("data");
  std::vector<float> samples;
  // Skips the four letters of the tag and the four bytes of its size. Without a tag the loop
  // doesn't start and the result is empty; an odd last byte is dropped.
  for (size_t i = data + 8; data != std::string::npos && i + 1 < bytes.size(); i += 2) {
    int16_t v;
    std::memcpy(&v, bytes.data() + i, 2);
    // Dividing by 32768 maps the lowest value to exactly -1 and the highest to just under 1.
    samples.push_back(static_cast<float>(v) / 32768);
  }
  return samples;
}

// The range counts single samples of both channels, so callers double a frame index. An empty
// range gives 0, as the divisor is at least 1.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(std::max<size_t>(to - from, 1)));
}

// How much of the sound lies above about 1 kHz: the RMS of what a first-order high-pass lets
// through over the RMS of it all, on the left channel of the stereo frames [from, to).
double Brightness(const std::vector<float>& s, size_t from, size_t to) {
  // The share of the old value that a one-pole low-pass at 1000 Hz keeps per sample at 48 kHz,
  // about 0.877.
  const double a = std::exp(-2 * 3.14159265358979 * 1000 / 48000);
  double low = 0, high = 0, all = 0;
  for (size_t i = from; i < to; ++i) {
    const double x = s[2 * i];
    // The low-pass follows the slow part of the signal, and what is left of x after taking it away
    // is the high part.
    low = (1 - a) * x + a * low;
    high += (x - low) * (x - low);
    all += x * x;
  }
  // The floor under the divisor makes pure silence come out as 0 instead of dividing zero by zero.
  return std::sqrt(high / std::max(all, 1e-12));
}

TEST(Program, AWatchIsHeardAtItsSpeedInStepWithThePicture) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-app-heard-" + std::to_string(getpid()));
  const std::string file = KeptRun(dir);
  const auto recorded = static_cast<double>(host::LoadReplay(file).frames.size());
  struct Case {
    double speed;
    const char* keys;
    double paused = 0;  ///< seconds the viewer stood still
  };
  // A Left halves the speed and a Right doubles it: two Lefts give 0.25, three Rights 8. The last
  // case pauses from frame 30 to 90, which is 60 frames or the one second in its third field.
  const Case cases[] = {{0.25, "0 key Left\n1 key Left\n"},
                        {1, ""},
                        {8, "0 key Right\n1 key Right\n2 key Right\n"},
                        {1, "30 key Space\n90 key Space\n", 1}};
  std::vector<double> brightness;
  for (const Case& c : cases) {
    const std::string script = TempFile("heard.input", c.keys), wav = (dir / "heard.wav").string();
    const Outcome r = Game("--headless --replay " + file + " --report - --capture-audio " + wav + " --input " + script);
    std::filesystem::remove(script);
    ASSERT_EQ(r.code, 0) << c.speed << "\n" << r.out;
    const std::vector<float> heard = WavSamples(wav);
    // As long as the watch was on screen, whatever the run's own clock did meanwhile (give or
    // take the frames before the speed was reached); standing still, it is silent.
    EXPECT_NEAR(static_cast<double>(heard.size() / 2), (recorded / 60 / c.speed + c.paused + host::kWatchLinger) * 48000,
                4 * 800)
        << c.speed << " " << c.keys;
    if (c.paused > 0) {
      // The pause lasts from 0.5 to 1.5 seconds; the window keeps 0.05 seconds, three picture
      // frames, away from both edges. The silence inside has to be exact zeros.
      const auto from = static_cast<size_t>(0.55 * 48000), to = static_cast<size_t>(1.45 * 48000);
      EXPECT_EQ(Rms(heard, 2 * from, 2 * to), 0) << "a paused watch is heard";
      // Leaving here keeps the paused case out of brightness, whose entries 0, 1 and 2 must stay
      // the speeds 0.25, 1 and 8.
      continue;
    }
    // The recorded frames' part, before the end plays on at the wall's pace.
    const auto played = static_cast<size_t>(recorded / 60 / c.speed * 48000);
    // Keeps the ranges measured below inside the samples, and shows that the sound goes on after
    // the recorded part.
    ASSERT_LT(played, heard.size() / 2) << c.speed;
    float peak = 0;
    for (float v : heard) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.9f) << c.speed << ": above the limiter's ceiling";
    EXPECT_GT(Rms(heard, 0, 2 * played), 0.01) << c.speed << ": silent";
    // Takes stereo frame indexes, unlike Rms above, and leaves out the first tenth of the played
    // part.
    brightness.push_back(Brightness(heard, played / 10, played));
  }
  // Slower sounds lower and faster higher.
  EXPECT_LT(brightness[0] * 1.5, brightness[1]);
  // Neighbouring speeds differ by a factor of 4 or 8, so half as much brightness again is a modest
  // demand.
  EXPECT_LT(brightness[1] * 1.5, brightness[2]);
  std::filesystem::remove_all(dir);
}

// The same run left alone crashes at the first dead end; the autopilot, pressing keys as a
// player would, drives it on, and what it pressed was recorded: its replay plays the same run.
TEST(Program, TheAutopilotDrivesARunThroughTheKeysAndItsReplayVerifies) {
  // Train, world and seed are fixed, so the runs with and without the autopilot start alike. 1800
  // frames are 30 seconds.
  const std::string run = "--headless --scene 3 --train 0 --world 0 --seed 4 --frames 1800 --report -";
  const Outcome alone = Game(run);
  ASSERT_EQ(alone.code, 0) << alone.out;
  // A cause is set once a run has ended, so this shows that the run, left alone, did not last the
  // 30 seconds.
  EXPECT_FALSE(nlohmann::json::parse(alone.out.substr(alone.out.find('{')))["lastRun"]["cause"].is_null());

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-app-pilot-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const Outcome piloted = Game("--data-dir " + dir.string() + " " + run + " --autopilot");
  ASSERT_EQ(piloted.code, 0) << piloted.out;
  const auto report = nlohmann::json::parse(piloted.out.substr(piloted.out.find('{')));
  EXPECT_EQ(report["logic"]["state"], "Playing");
  // The run's clock has counted nearly all 30 seconds, with three frames of room, so the run
  // started at once and was still going.
  EXPECT_NEAR(report["logic"]["time"].get<double>(), 30.0, 0.05);
  const Outcome verified = Game("--headless --replay " + (dir / "last-run.replay").string() + " --verify");
  EXPECT_EQ(verified.code, 0) << verified.out;
  // The frame limit cut the run off while the train was driving, so the recorded ending is a quit
  // and not a crash.
  EXPECT_NE(verified.out.find("verified: quit"), std::string::npos) << verified.out;
  std::filesystem::remove_all(dir);
}

TEST(Program, AQuitInTheScriptEndsTheRunAtThatFrame) {
  const std::string script = TempFile("quit.input", "# stop early\n29 quit\n");
  const Outcome r = Game("--headless --frames 600 --report - --input " + script);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto report = nlohmann::json::parse(r.out.substr(r.out.find('{')));
  // Frames count from 0, so a quit at frame 29 still lets that frame finish and makes 30 in all,
  // far below the limit of 600.
  EXPECT_EQ(report["frames"], 30);
  std::filesystem::remove(script);
}

TEST(Program, BadPathsAreRefusedBeforeTheRun) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  // Arguments paired with a part of the message they must give. The shell hands '' to the program
  // as an empty argument, and the temp folder stands in for a path that exists but is no file.
  const std::pair<std::string, std::string> cases[] = {
      {"--render-audio '' /tmp/x.wav", "is not the name of a song or sound"},
      {"--render-audio ../Audio/switch-click " + folder + "/bogie-escape.wav", "is not the name of a song or sound"},
      {"--render-audio switch-click ''", "is not a .wav file"},
      {"--headless --frames 1 --input " + folder, "is not an input script file"},
      {"--headless --frames 1 --report /no/such/folder/r.json", "--report: the folder of \"/no/such/folder/r.json\" does not exist"},
      {"--headless --frames 1 --report " + folder, "--report: \"" + folder + "\" is a folder"},
      {"--headless --frames 1 --screenshot /no/such/folder/s.png", "--screenshot: the folder"},
      {"--render-audio switch-click /no/such/folder/x.wav", "--render-audio: the folder"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome r = Game(args);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
    EXPECT_NE(r.out.find(message), std::string::npos) << args << "\n" << r.out;
  }
  // The refusal has to come before anything is written, so the rejected name must leave no file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(folder + "/bogie-escape.wav"));
}

TEST(Program, AnotherContentFolderIsReadInsteadOfTheBuiltOne) {
  const std::filesystem::path copy = std::filesystem::temp_directory_path() / ("bogie-content-" + std::to_string(getpid()));
  std::filesystem::remove_all(copy);
  // Works on a full copy, so damaging one file leaves the built content as it was for the other
  // tests.
  std::filesystem::copy(BOGIE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
  std::ofstream(copy / "Audio" / "button.sound") << "tempo fast\n";
  const Outcome damaged = Game("--headless --frames 1 --content " + copy.string());
  EXPECT_EQ(damaged.code, 1) << damaged.out;
  EXPECT_NE(damaged.out.find((copy / "Audio" / "button.sound").string() + ":1: tempo"), std::string::npos) << damaged.out;
  // A missing folder is a bad option and exits with 2, while content that is found but can't be
  // read exits with 1.
  EXPECT_EQ(Game("--headless --frames 1 --content /no/such/folder").code, 2);
  std::filesystem::remove_all(copy);
}

// A path of escape and bell bytes is shown quoted in every message that names it, so it can
// neither clear nor ring the player's terminal.
TEST(Program, ControlBytesOfAPathAreQuotedInEveryMessage) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-app-quoted-" + std::to_string(getpid()));
  std::ifstream in(KeptRun(dir), std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string otherBuild = kept;
  otherBuild[7] = otherBuild[7] == 'z' ? 'y' : 'z';  // a letter of the code version
  const std::string name = "\x1b[2J\a";
  const std::string shown = "\\x1b[2J\\x07";
  struct Case {
    const char* what;
    const char* option;
    std::string bytes;  ///< the file's, when it `exists`
    bool exists;
    int code;
    std::string says;   ///< what follows the quoted path
  };
  const Case cases[] = {
      {"a missing script", "--headless --frames 1 --input", "", false, 2, ": cannot be read (No such file or directory)"},
      {"a broken script", "--headless --frames 1 --input", "0 key Up\n5 key Plunger\n", true, 2, ":2: unknown key"},
      {"a missing replay", "--headless --verify --replay", "", false, 2, ": cannot be read (No such file or directory)"},
      {"a broken replay", "--headless --verify --replay", "score x 1 2\n", true, 2, ": byte "},
      {"another build's replay", "--headless --verify --replay", otherBuild, true, 2, ": the replay was recorded by version "},
      {"a verified replay", "--headless --verify --replay", kept, true, 0, ": verified: "},
      {"a data folder that is a file", "--headless --frames 1 --data-dir", "", true, 1, " for the saved progress: "},
  };
  for (const Case& c : cases) {
    const std::string file = (dir / ("run" + name)).string();
    if (c.exists) std::ofstream(file, std::ios::binary) << c.bytes;
    const Outcome r = Game(std::string(c.option) + " '" + file + "'");
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find("\"" + (dir / "run").string() + shown + "\"" + c.says), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_EQ(r.out.find_first_of("\x1b\x07"), std::string::npos) << c.what << "\n" << r.out;
    std::filesystem::remove(file);
  }
  std::filesystem::remove_all(dir);
}

// Folders of escape and bell bytes given to the game reach its messages and warnings escaped,
// however deep in a message their paths come.
TEST(Program, ControlBytesOfTheFoldersReachNoMessageRaw) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bogie-app-escaped-" + std::to_string(getpid()));
  const std::filesystem::path content = dir / "content\x1b[2J\a", data = dir / "data\x1b[2J\a";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(data);
  std::filesystem::copy(BOGIE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  std::ofstream(content / "Scenes" / "scenes.json") << "{";
  std::ofstream(data / "progress.store") << "not a store\n";
  const std::string escaped = "\\x1b[2J\\x07";
  struct Case {
    const char* what;
    std::string args;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"a broken file of the content", "--content '" + content.string() + "'", 1,
       (dir / "content").string() + escaped + "/Scenes/scenes.json: not valid JSON"},
      {"a damaged store in the data folder", "--data-dir '" + data.string() + "'", 0,
       "the saved progress in " + (dir / "data").string() + escaped + "/progress.store is damaged"},
  };
  for (const Case& c : cases) {
    const Outcome r = Game("--headless --frames 1 " + c.args);
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_EQ(r.out.find_first_of("\x1b\x07"), std::string::npos) << c.what << "\n" << r.out;
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, ABadValueIsQuotedAndCutInTheMessage) {
  const std::string flood(10000, 'x');
  // The bell and the word after it are two literals because a hex escape takes all hex digits that
  // follow, and b and e are such digits.
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"bogie-drift", "--frames", "\x1b[2J"}, "--frames: \"\\x1b[2J\" is not a number of frames (0 or more)"},
      {{"bogie-drift", "--\x07" "beep"}, "unknown option \"--\\x07beep\""},
      {{"bogie-drift", flood.c_str()}, "unknown option \"xxxxxxxx"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()), error));
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error.substr(0, 200);
    // The flood case passes 10000 letters, so this holds only if the quoted value is cut.
    EXPECT_LT(error.size(), 200u);
    // Control characters may appear in the message only spelled out, so that a terminal printing
    // it doesn't act on them.
    EXPECT_EQ(error.find_first_of("\x1b\x07"), std::string::npos);
  }
}

TEST(CommandLine, ParsesTheRunOptions) {
  const char* argv[] = {"bogie-drift", "--headless", "--train", "2", "--world", "3", "--seed", "77", "--window",
                        "800x600", "--mobile"};
  std::string error;
  const auto o = ParseCommandLine(static_cast<int>(std::size(argv)), const_cast<char**>(argv), error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  // The scene is kept as text, since --scene also takes names, so the run scene is compared as a
  // string.
  EXPECT_EQ(o->scene, "3") << "a train and a world start a run";
  EXPECT_EQ(o->train, 2);
  EXPECT_EQ(o->world, 3);
  EXPECT_EQ(o->seed, 77u);
  EXPECT_EQ(o->windowWidth, 800);
  EXPECT_TRUE(o->mobile);
  EXPECT_EQ(o->phone, 0) << "--mobile is the 16:9 phone";
}

TEST(CommandLine, PhonePicksOneOfThePhonesAndMakesTheRunAPhoneRun) {
  const char* argv[] = {"bogie-drift", "--phone", "1080x2400"};
  std::string error;
  const auto o = ParseCommandLine(static_cast<int>(std::size(argv)), const_cast<char**>(argv), error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->mobile);
  // The option stores an index into the phone table, not the size itself, so the height is looked
  // up there.
  EXPECT_EQ(host::kPhones[o->phone].height, 2400);
}

TEST(Program, ACapturedRunHoldsTheWholeMixFrameForFrame) {
  const std::string wav = std::filesystem::temp_directory_path() / ("mix-" + std::to_string(getpid()) + ".wav");
  // Ten seconds of the title and its comic, whose music plays throughout. The headless clock
  // outruns the synthesiser, so a capture that did not wait for it would fall silent early.
  const Outcome r = Game("--headless --scene 1 --frames 600 --capture-audio " + wav);
  ASSERT_EQ(r.code, 0) << r.out;
  std::ifstream in(wav, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t data = bytes.find("data");
  ASSERT_NE(data, std::string::npos) << "a WAV file";
  // Subtracts the tag and its size field, 8 bytes, and takes the rest of the file as samples;
  // anything written after them would upset the exact count below.
  std::vector<int16_t> samples((bytes.size() - data - 8) / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * sizeof(int16_t));
  ASSERT_EQ(samples.size(), 10u * 48000 * 2) << "ten seconds of stereo at 48 kHz";
  // Checks second by second, 96000 samples of both channels at a time, so a capture that falls
  // silent halfway can't hide behind a loud start.
  for (int second = 0; second < 10; ++second) {
    double energy = 0;
    for (size_t i = second * 96000u; i < (second + 1) * 96000u; ++i) energy += samples[i] / 32768.0 * (samples[i] / 32768.0);
    // The mean square in decibels: -30 is 0.001, an RMS of about 0.032. The small term keeps the
    // logarithm finite, giving -120 for pure silence.
    EXPECT_GT(10 * std::log10(energy / 96000 + 1e-12), -30) << "the music is heard in second " << second;
  }
  std::filesystem::remove(wav);
}

TEST(Program, ATallPhoneRunHasTheTallScreen) {
  const std::string shot = std::filesystem::temp_directory_path() / ("tall-" + std::to_string(getpid()) + ".png");
  const Outcome r = Game("--headless --frames 2 --phone 1080x2400 --screenshot " + shot);
  ASSERT_EQ(r.code, 0) << r.out;
  std::ifstream png(shot, std::ios::binary);
  // Zeroed first, so a screenshot that can't be read gives a size of 0 by 0 and fails the checks.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // The PNG header's width and height, big-endian after the IHDR tag.
  auto be = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  // The signature takes 8 bytes, the chunk length 4 and the tag 4, which puts the width at 16 and
  // the height at 20. For 1080 the last two bytes are 4 and 56: 4 * 256 + 56.
  EXPECT_EQ(be(16), 1080);
  EXPECT_EQ(be(20), 2400);
  std::filesystem::remove(shot);
}

}  // namespace

namespace {

TEST(Program, AHeadlessRunWithASeedAndAScriptRepeatsExactly) {
  const std::string script = TempFile("repeat.input", "10 key-down Up\n40 key-up Up\n50 touch-down 0 0.8 0.2\n60 touch-up 0\n");
  const Outcome a = Game("--headless --frames 180 --seed 5 --report - --input " + script);
  const Outcome b = Game("--headless --frames 180 --seed 5 --report - --input " + script);
  ASSERT_EQ(a.code, 0) << a.out;
  // Compares all the printed text and not just chosen fields, so a difference in any reported
  // value shows.
  EXPECT_EQ(a.out, b.out);
  std::filesystem::remove(script);
}

}  // namespace

namespace {

TEST(Program, TheKeyboardAloneLeadsFromTheSplashIntoARun) {
  // The splash hands over after 2 s; the intro comic over the title is skipped by a second Space;
  // the menu's start walks the crew aboard and lets the train leave for 2 s.
  const std::string script = TempFile("flow.input", "200 key Space\n210 key Space\n320 key Return\n");
  const Outcome r = Game("--headless --frames 700 --report - --input " + script);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto report = nlohmann::json::parse(r.out.substr(r.out.find('{')));
  EXPECT_EQ(report["scene"], 3);
  EXPECT_EQ(report["logic"]["state"], "Playing");
  // From Return at frame 320 to the end are 380 frames, over 6 seconds; after the 2 seconds of
  // leaving, more than one second of play must remain.
  EXPECT_GT(report["logic"]["time"].get<double>(), 1.0);
  std::filesystem::remove(script);
}

TEST(Program, TheStorePageButtonExplainsFirstAndOpensTheGamesPageOnTheSecondPress) {
  const std::string script = TempFile("store.input",
                                      "200 key Space\n230 key Space\n300 pointer-down 0.8275 0.062\n301 pointer-up\n"
                                      "330 pointer-down 0.8275 0.062\n331 pointer-up\n");
  // Ends at frame 320, between the two presses at 300 and 330, so it shows the state after the
  // first press alone.
  const Outcome once = Game("--headless --frames 320 --report - --input " + script);
  const Outcome twice = Game("--headless --frames 360 --report - --input " + script);
  ASSERT_EQ(twice.code, 0) << twice.out;
  EXPECT_FALSE(nlohmann::json::parse(once.out.substr(once.out.find('{'))).contains("openedUrls"));
  const auto report = nlohmann::json::parse(twice.out.substr(twice.out.find('{')));
  ASSERT_TRUE(report.contains("openedUrls")) << twice.out;
  // Exactly one entry: the second press opened the page once and the first added nothing.
  EXPECT_EQ(report["openedUrls"], nlohmann::json::array({"https://bogie-drift.example.org/"}));
  std::filesystem::remove(script);
}

// From a fresh data folder: the developer's reset unlocks everything, then the menu is driven
// to the third world with the second train and started, by keys, by the mouse, by touch alone.
TEST(Program, TheMenuStartsTheRunInTheChosenWorldAndTrain) {
  // The keys case goes too far and comes back: three Ups and a Down end two worlds on, and W, S, W
  // ends one train on, so both directions are tried. The mouse and touch cases press forward twice
  // for the world and once for the train.
  struct Case {
    const char* how;
    const char* options;
    const char* script;
  } cases[] = {
      {"keys", "--dev",
       "260 pointer-down 0.0375 0.205\n261 pointer-up\n340 key Space\n"
       "400 key Up\n430 key Up\n460 key Up\n490 key Down\n520 key W\n540 key S\n560 key W\n600 key Return\n"},
      {"the mouse", "--dev",
       "260 pointer-down 0.0375 0.205\n261 pointer-up\n340 pointer-down 0.5 0.5\n341 pointer-up\n"
       "400 pointer-down 0.958 0.348\n401 pointer-up\n430 pointer-down 0.958 0.348\n431 pointer-up\n"
       "460 pointer-down 0.033 0.409\n461 pointer-up\n600 pointer-down 0.467 0.507\n601 pointer-up\n"},
      {"touch", "--dev --mobile",
       "200 touch-down 0 0.5 0.5\n201 touch-up 0\n210 touch-down 0 0.5 0.5\n211 touch-up 0\n260 touch-down 0 0.067 0.184\n261 touch-up 0\n"
       "340 touch-down 0 0.5 0.5\n341 touch-up 0\n400 touch-down 0 0.924 0.433\n401 touch-up 0\n"
       "430 touch-down 0 0.924 0.433\n431 touch-up 0\n460 touch-down 0 0.064 0.445\n461 touch-up 0\n"
       "600 touch-down 0 0.845 0.505\n601 touch-up 0\n"},
  };
  for (const Case& c : cases) {
    // The splash hands over at 2 s; two presses skip the intro comic over the title.
    const std::string title = std::string(c.options).find("mobile") == std::string::npos ? "200 key Space\n210 key Space\n" : "";
    const std::string script = TempFile("menu.input", title + c.script);
    const Outcome r = Game(std::string("--headless --frames 900 --report - ") + c.options + " --input " + script);
    ASSERT_EQ(r.code, 0) << c.how << ": " << r.out;
    const auto report = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(report["scene"], 3) << c.how;
    EXPECT_EQ(report["logic"]["state"], "Playing") << c.how;
    // Both numbers count from 0: mode 1 is the second train and world 2 the third world.
    EXPECT_EQ(report["logic"]["mode"], 1) << c.how;
    EXPECT_EQ(report["logic"]["world"], 2) << c.how;
    std::filesystem::remove(script);
  }
}

// A game service's screen opened while the train leaves the menu (the leaderboard by its star,
// the achievements by their button) would lie over the run that starts beneath it: Escape would
// shut the screen instead of pausing, and the replay, which never sees the screen, would end
// another way. Whatever opens it, the run is played and recorded as the player saw it.
TEST(Program, NoServiceScreenOpensWhileTheTrainLeavesTheMenu) {
  struct Case {
    const char* how;
    const char* options;
    const char* script;
  } cases[] = {
      {"the focus on the star, twice in one session", "",
       "57 key Return\n354 key Escape\n363 key Escape\n426 key Return\n489 key Left\n534 key Left\n543 key Right\n"
       "561 key Return\n687 key Escape\n1000 quit\n"},
      {"a click on the star", "",
       "10 key Return\n90 pointer-down 0.362 0.507\n91 pointer-up\n250 key Escape\n400 quit\n"},
      {"a click on the achievements", "",
       "10 key Return\n90 pointer-down 0.962 0.065\n91 pointer-up\n250 key Escape\n400 quit\n"},
      {"a pad", "",
       "10 pad-button 0 A\n60 pad-button 0 DPadLeft\n70 pad-button 0 DPadLeft\n80 pad-button 0 DPadRight\n"
       "90 pad-button 0 A\n250 pad-button 0 B\n400 quit\n"},
      {"a tap on a phone's achievements", "--mobile",
       "10 touch-down 0 0.845 0.505\n11 touch-up 0\n90 touch-down 0 0.93 0.105\n91 touch-up 0\n250 key Escape\n400 "
       "quit\n"},
  };
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bogie-app-screen-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir);
    const std::string script = TempFile("screen.input", c.script);
    const Outcome run = Game("--data-dir " + dir.string() + " --headless --scene 2 --seed 1 --frames 3000 " +
                             c.options + " --input " + script);
    ASSERT_EQ(run.code, 0) << c.how << ": " << run.out;
    const Outcome verified = Game("--headless --replay " + (dir / "last-run.replay").string() + " --verify");
    EXPECT_EQ(verified.code, 0) << c.how << ": " << verified.out;
    EXPECT_NE(verified.out.find("verified: quit"), std::string::npos) << c.how << ": " << verified.out;
    std::filesystem::remove(script);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
