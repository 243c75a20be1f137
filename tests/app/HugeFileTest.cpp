// A file far larger than its kind ever is (a 6 GB sparse file, a device without end) wherever the
// game reads one: refused with one message, before it is read, by a game held to 1 GB of address
// space (4 GB with a window, whose GL driver alone reserves over 2 GB).

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr uintmax_t kHuge = uintmax_t{6} << 30;

struct Outcome {
  int code = -1;    ///< the exit code; -1 when a signal ended the game (an abort) or it hung
  std::string out;  ///< its standard output and standard error
};

// Runs `cmd`; one still running after two minutes (far longer than any of these takes) is
// killed with all it started, to fail rather than hang.
Outcome RunCommand(const std::string& cmd) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::dup2(pipe[1], 1);
    ::dup2(pipe[1], 2);
    ::close(pipe[0]);
    ::close(pipe[1]);
    ::execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe[1]);
  Outcome r;
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (bool open = true; open && std::chrono::steady_clock::now() < until;) {
    pollfd p{.fd = pipe[0], .events = POLLIN, .revents = 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char block[4096];
    const ssize_t n = ::read(pipe[0], block, sizeof block);
    if (n > 0) r.out.append(block, static_cast<size_t>(n));
    open = n > 0;
  }
  ::kill(-child, SIGKILL);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// AddressSanitizer maps terabytes of shadow memory at the start: a game built with it cannot be
// held, and the rows check the refusals alone.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kCanHoldAddressSpace = false;
#else
constexpr bool kCanHoldAddressSpace = true;
#endif

// The game on the data folder `dir` with `args`, held to `gigabytes` of address space (the limit
// set in the shell that becomes the game, so that a display server started around it is free).
std::string HeldGame(const fs::path& dir, const std::string& args, int gigabytes) {
  const std::string hold = kCanHoldAddressSpace ? "ulimit -v " + std::to_string(gigabytes << 20) + " && " : "";
  return "sh -c '" + hold + "exec " + BOGIE_BINARY + " --data-dir " + dir.string() + " " + args + "'";
}

void MakeHuge(const fs::path& file) {
  std::ofstream(file, std::ios::binary).close();
  fs::resize_file(file, kHuge);
}

TEST(HugeFile, IsRefusedWithOneMessageWhereverTheGameReadsOne) {
  const fs::path dir = fs::temp_directory_path() / ("bogie-huge-" + std::to_string(::getpid()));
  const fs::path huge = dir.string() + ".big", script = dir.string() + ".input";
  // A title reached again from the menu (so no comic), then left alone for its twenty seconds.
  std::ofstream(script) << "3060 key Escape\n";
  // As the window tests do: no session bus for a window to fork one for (a fork the sanitizers
  // can hang), and no leak report for what the X and GL libraries keep until the exit.
  const std::string xvfb = fs::exists("/usr/bin/xvfb-run") ? "env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "
                                                             "ASAN_OPTIONS=detect_leaks=0 /usr/bin/xvfb-run -a "
                                                           : "";
  struct Case {
    const char* what;
    std::string file;  ///< made 6 GB, in the data folder or beside it
    std::string args;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"the best run's replay, played by the idle title", "replays/BDRIFTLBD000000002-123417.replay",
       "--headless --frames 4500 --input " + script.string(), 0,
       "the title's demo plays the autopilot instead: " + (dir / "replays/BDRIFTLBD000000002-123417.replay").string() +
           ": is too large for a replay (6442450944 bytes, at most 16777216)"},
      {"--replay", huge.string(), "--headless --replay " + huge.string() + " --verify", 2,
       huge.string() + ": is too large for a replay (6442450944 bytes, at most 16777216)"},
      {"--replay from a device", "", "--headless --replay /dev/zero --verify", 2,
       "/dev/zero: is too large for a replay (more than 16777216 bytes)"},
      {"--input", huge.string(), "--headless --frames 10 --input " + huge.string(), 2,
       huge.string() + ": is too large for an input script (6442450944 bytes, at most 16777216)"},
      {"the saved progress", "progress.store", "--headless --frames 10", 0,
       "the saved progress in " + (dir / "progress.store").string() + " is damaged"},
      {"the pad mappings, read by a window", "gamecontrollerdb.txt", "--frames 10", 0,
       (dir / "gamecontrollerdb.txt").string() + ": is too large for pad mappings (6442450944 bytes, at most 8388608)"},
  };
  for (const Case& c : cases) {
    const bool windowed = c.args.find("--headless") == std::string::npos;
    if (windowed && xvfb.empty()) {
      ADD_FAILURE() << c.what << ": needs xvfb-run";
      continue;
    }
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A best time with its replay kept, the one the idle title would play.
    std::ofstream(dir / "game-service.data") << "score BDRIFTLBD000000002 123417 1798984268\n";
    fs::create_directories(dir / "replays");
    if (!c.file.empty()) MakeHuge(c.file.front() == '/' ? fs::path(c.file) : dir / c.file);
    const Outcome r = RunCommand(windowed ? xvfb + HeldGame(dir, c.args, 4) : HeldGame(dir, c.args, 1));
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_EQ(r.out.find("bad_alloc"), std::string::npos) << c.what << "\n" << r.out;
  }
  fs::remove_all(dir);
  fs::remove(huge);
  fs::remove(script);
}

}  // namespace
