// A game killed outright (a phone's system ending it in the background, a power cut: no quit, no
// pause) keeps what the player did up to that moment: the next start sees it.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Data/GPGSIds.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Killed {
  bool killed = false;  ///< the game was still running when the moment came, and SIGKILL ended it
  std::string out;      ///< its standard output and standard error
};

// Runs the game with `args` and kills it with SIGKILL the moment `file` of `dir` (its output, when
// `file` is empty) holds `shows`.
Killed KillWhen(const std::string& args, const fs::path& dir, const std::string& file, const std::string& shows) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {};
  const std::string cmd = "exec " + std::string(BOGIE_BINARY) + " --data-dir " + dir.string() + " " + args;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe[1], 1);
    ::dup2(pipe[1], 2);
    ::close(pipe[0]);
    ::close(pipe[1]);
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe[1]);
  Killed r;
  const auto arrived = [&] { return (file.empty() ? r.out : Contents(dir / file)).find(shows) != std::string::npos; };
  for (bool open = true; open && !arrived();) {
    pollfd p{.fd = pipe[0], .events = POLLIN, .revents = 0};
    if (::poll(&p, 1, 5) <= 0) continue;
    char block[4096];
    const ssize_t n = ::read(pipe[0], block, sizeof block);
    if (n > 0) r.out.append(block, static_cast<size_t>(n));
    open = n > 0;
  }
  if (arrived()) ::kill(child, SIGKILL);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return r;
}

TEST(KilledGame, TheNextStartSeesWhatChangedBeforeTheKill) {
  const fs::path dir = fs::temp_directory_path() / ("bogie-killed-" + std::to_string(::getpid()));
  // Best times no run here beats: a crash would save everything, and hide what this looks for.
  const std::string unbeaten = "bogie-drift store 1\nf record0 1000\nf record1 1000\nf record2 1000\n";
  const std::string serviceData = "game-service.data";
  struct Case {
    const char* what;
    std::string args;
    std::string input;  ///< the input script
    std::string file;   ///< the data folder's file that shows the moment came; empty: the output
    std::string shows;
    std::vector<std::pair<std::string, nlohmann::json>> kept;  ///< the report's "logic" at the next start
  };
  const Case cases[] = {
      // The music switch of the menu, then the store page button twice: its second press names
      // the page it opens, long after the switch.
      {"a preference switched in the menu", "--headless --frames 2000",
       "200 key Space\n230 key Space\n300 pointer-down 0.759 0.932\n301 pointer-up\n"
       "330 pointer-down 0.8275 0.062\n331 pointer-up\n360 pointer-down 0.8275 0.062\n361 pointer-up\n",
       "", "would open https://", {{"/prefs/music", false}}},
      // The game service hears of the second train right after the game has it.
      {"a world and a train unlocked in a run", "--headless --scene 3 --train 0 --world 1 --autopilot --frames 6000", "",
       serviceData, GPGSIds::achievement_steam_locomotive_unlocked,
       {{"/unlocked/0/2", true}, {"/unlocked/1/0", true}}},
      {"the game won", "--headless --scene 3 --train 2 --world 3 --autopilot --frames 6000", "", serviceData,
       GPGSIds::achievement_you_win, {{"/gameWon", true}}},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "progress.store") << unbeaten;
    const fs::path script = dir.string() + ".input";
    std::ofstream(script) << c.input;
    const Killed run = KillWhen(c.args + " --input " + script.string(), dir, c.file, c.shows);
    ASSERT_TRUE(run.killed) << c.what << ": the game ended before it could be killed\n" << run.out;

    const std::string next = std::string(BOGIE_BINARY) + " --data-dir " + dir.string() + " --headless --frames 1 --report - 2>&1";
    FILE* p = ::popen(next.c_str(), "r");
    std::string out;
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, p)) > 0;) out.append(block, n);
    ASSERT_EQ(::pclose(p), 0) << c.what << "\n" << out;
    // Whole and ours: the kill never leaves half a save behind.
    EXPECT_EQ(out.find("damaged"), std::string::npos) << c.what << "\n" << out;
    const nlohmann::json logic = nlohmann::json::parse(out.substr(out.find("{\n")))["logic"];
    for (const auto& [at, value] : c.kept)
      EXPECT_EQ(logic.at(nlohmann::json::json_pointer(at)), value) << c.what << ": " << at;
    EXPECT_EQ(logic["recordTime"], nlohmann::json::array({1000.0, 1000.0, 1000.0})) << c.what;
    fs::remove(script);
  }
  fs::remove_all(dir);
}

}  // namespace
