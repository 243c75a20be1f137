// A game killed outright (a phone's system ending it in the background, a power cut: no quit, no
// pause) keeps what the player did up to that moment: the next start sees it.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Data/GPGSIds.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/Replay.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Every file of `dir` and its subfolders by its path inside `dir`, with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files[fs::relative(it->path(), dir).string()] = Contents(it->path());
  return files;
}

struct Killed {
  bool killed = false;  ///< the game was still running when the moment came, and SIGKILL ended it
  std::string out;      ///< its standard output and standard error
  std::map<std::string, std::string> left;  ///< the data folder's files as the kill left them
};

// Runs the game with `args` and kills it with SIGKILL once `now` (asked with what it has written
// so far, every millisecond or so) says the moment has come. The game is stopped first, so the
// folder can be read as the kill leaves it: nothing runs between that reading and the kill.
Killed Kill(const std::string& args, const fs::path& dir, const std::function<bool(const std::string& out)>& now) {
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
  for (bool open = true; open && !now(r.out);) {
    pollfd p{.fd = pipe[0], .events = POLLIN, .revents = 0};
    if (::poll(&p, 1, 1) <= 0) continue;
    char block[4096];
    const ssize_t n = ::read(pipe[0], block, sizeof block);
    if (n > 0) r.out.append(block, static_cast<size_t>(n));
    open = n > 0;
  }
  int status = 0;
  bool ended = false;  // reaped already: it exited before the moment's stop reached it
  if (now(r.out) && ::kill(child, SIGSTOP) == 0 && ::waitpid(child, &status, WUNTRACED) == child) {
    ended = !WIFSTOPPED(status);
    if (!ended) {
      r.left = Files(dir);
      ::kill(child, SIGKILL);
    }
  }
  if (!ended) ::waitpid(child, &status, 0);
  ::close(pipe[0]);
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return r;
}

// Kills the game the moment `file` of `dir` (its output, when `file` is empty) holds `shows`.
Killed KillWhen(const std::string& args, const fs::path& dir, const std::string& file, const std::string& shows) {
  return Kill(args, dir, [&](const std::string& out) {
    return (file.empty() ? out : Contents(dir / file)).find(shows) != std::string::npos;
  });
}

struct Start {
  int code = -1;    ///< its exit code
  std::string out;  ///< its standard output and standard error
};

// Starts the game on `dir` for one frame with its report, as the next start after a kill.
Start NextStart(const fs::path& dir) {
  const std::string next =
      std::string(BOGIE_BINARY) + " --data-dir " + dir.string() + " --headless --frames 1 --report - 2>&1";
  FILE* p = ::popen(next.c_str(), "r");
  Start s;
  char block[4096];
  for (size_t n; (n = std::fread(block, 1, sizeof block, p)) > 0;) s.out.append(block, n);
  const int status = ::pclose(p);
  s.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return s;
}

/// The report in a game's output, after its log; null without one.
nlohmann::json ReportOf(const std::string& out) {
  const size_t at = out.find("{\n");
  return at == std::string::npos ? nlohmann::json() : nlohmann::json::parse(out.substr(at), nullptr, false);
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

    const Start next = NextStart(dir);
    ASSERT_EQ(next.code, 0) << c.what << "\n" << next.out;
    // Whole and ours: the kill never leaves half a save behind.
    EXPECT_EQ(next.out.find("damaged"), std::string::npos) << c.what << "\n" << next.out;
    const nlohmann::json logic = ReportOf(next.out)["logic"];
    for (const auto& [at, value] : c.kept)
      EXPECT_EQ(logic.at(nlohmann::json::json_pointer(at)), value) << c.what << ": " << at;
    EXPECT_EQ(logic["recordTime"], nlohmann::json::array({1000.0, 1000.0, 1000.0})) << c.what;
    fs::remove(script);
  }
  fs::remove_all(dir);
}

}  // namespace

namespace {

/// A data file's entries by name, one a line (`KIND NAME VALUE`, or `score BOARD VALUE WHEN`),
/// the header line left out.
std::multimap<std::string, std::string> Entries(const std::string& text) {
  std::multimap<std::string, std::string> entries;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind, name, value;
    if (words >> kind >> name >> value && kind != "bogie-drift")
      entries.emplace(kind == "score" ? "score " + name : name, value);
  }
  return entries;
}

/// The store's entries that only ever grow: the game won, unlocks and best times.
bool OnlyGrows(const std::string& key) {
  return key == "gameWon" || key.starts_with("unlocked") || (key.starts_with("record") && key.size() == 7);
}

const char* const kBoards[] = {GPGSIds::leaderboard_double_handcart, GPGSIds::leaderboard_steam_locomotive,
                               GPGSIds::leaderboard_highspeed_drifter};

/// A board's kept scores, best first.
std::vector<long long> Board(const std::multimap<std::string, std::string>& service, const std::string& board) {
  std::vector<long long> scores;
  for (auto [it, end] = service.equal_range("score " + board); it != end; ++it)
    scores.push_back(std::stoll(it->second));
  std::sort(scores.rbegin(), scores.rend());
  return scores;
}

/// A number from the environment, or `fallback`.
long long Setting(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoll(text) : fallback;
}

// Games that use every feature, each killed at a random instant (or let end when the instant comes
// after its end), on one data folder, again and again. After every game the next start reads every
// file of the folder: none damaged (no damaged copy made), nothing the folder held before the game
// lost (the unlocks, best times, achievements and kept scores only grow; the switches and bindings
// change only in the games that switch them), nothing a game that ended reported lost, no
// temporary file left, and every replay kept plays. BOGIE_KILL_SOAK sets the number of kills,
// BOGIE_KILL_SOAK_SEED the seed the games, their options and scripts and the instants are drawn
// from; where in a game an instant falls depends on the machine's speed too, so a failure names
// the game, its options and its instant.
TEST(KilledGame, KillsAtRandomInstantsLoseNothingAndLeaveNothingBehind) {
  const long long kills = Setting("BOGIE_KILL_SOAK", 30);
  const auto seed = static_cast<unsigned long long>(Setting("BOGIE_KILL_SOAK_SEED", 1));
  std::mt19937_64 random(seed);
  const fs::path dir = fs::temp_directory_path() / ("bogie-soak-" + std::to_string(::getpid()));
  const fs::path script = dir.string() + ".input", report = dir.string() + ".report";
  fs::remove_all(dir);

  // The splash hands over at 2 s and two presses skip the intro comic over the title.
  const std::string fromTitle = "200 key Space\n230 key Space\n";
  const auto click = [](int frame, const char* at) {
    return std::to_string(frame) + " pointer-down " + at + "\n" + std::to_string(frame + 1) + " pointer-up\n";
  };
  struct Game {
    const char* what;
    std::function<std::string()> args;  ///< its options, drawn anew each time
    std::string input;                  ///< its input script
    std::set<std::string> switches;     ///< the store's entries it may set either way
    bool reports = true;                ///< its report names the progress it kept (a watch's, the run on screen)
    bool steered = false;               ///< random presses of the steering keys and Space join its script
  };
  // A run in any world with any train; the autopilot rarely crashes, so it reaches the worlds that
  // unlock, while random steering crashes early or late and now and then beats the best time.
  const auto anyRun = [&](const char* how, int frames) {
    const int train = static_cast<int>(random() % 3), world = static_cast<int>(random() % 4);
    return "--headless --scene 3 " + std::string(how) + " --frames " + std::to_string(frames) + " --train " +
           std::to_string(train) + " --world " + std::to_string(world) + " --seed " + std::to_string(random() % 1000);
  };
  const auto runs = [&] { return anyRun("--autopilot", 20000); };
  const auto steering = [&] {
    std::string presses;
    const char* const keys[] = {"Up", "Down", "W", "S", "Space"};
    for (int frame = 0; frame < 4000; frame += 1 + static_cast<int>(random() % 60))
      presses += std::to_string(frame) + " key " + keys[random() % std::size(keys)] + "\n";
    return presses;
  };
  const auto watch = [&] {
    std::vector<fs::path> kept;
    std::error_code ec;
    for (const auto& f : fs::recursive_directory_iterator(dir, ec))
      if (f.path().extension() == ".replay") kept.push_back(f.path());
    std::sort(kept.begin(), kept.end());  // the folder's order is the file system's
    return kept.empty() ? runs() : "--headless --replay " + kept[random() % kept.size()].string();
  };
  const std::set<std::string> bindings = {"keysFrontUp", "padFrontUp"};
  const Game games[] = {
      {"the menu's switches and the store page",
       [] { return std::string("--headless --frames 600"); },
       fromTitle + click(300, "0.759 0.932") + click(330, "0.826 0.932") + click(360, "0.962 0.932") +
           click(400, "0.8275 0.062") + click(430, "0.8275 0.062"),
       {"musicOn", "soundOn", "record"}},
      {"a key rebound in the controls panel", [] { return std::string("--headless --scene 2 --frames 300"); },
       click(10, "0.5 0.06") + click(40, "0.507 0.266") + "70 key O\n" + click(100, "0.628 0.883"), bindings},
      {"the controls put back to the defaults", [] { return std::string("--headless --scene 2 --frames 300"); },
       click(10, "0.5 0.06") + click(40, "0.372 0.883") + click(100, "0.628 0.883"), bindings},
      {"runs by the autopilot, unlocking worlds and trains", runs, "", {}},
      {"steered runs, crashing, retried, now and then a best time",
       [&] { return anyRun("", 4000); },
       "",
       {},
       true,
       true},
      {"a run started in the menu, paused and left, then another",
       [] { return std::string("--headless --scene 2 --autopilot --frames 4000"); },
       "10 key Return\n400 key Escape\n420 key Escape\n520 key Return\n",
       {}},
      {"a kept replay watched", watch, "", {}, false},
      {"a best time watched from its leaderboard",
       [] { return std::string("--headless --scene 2 --frames 1500"); },
       click(10, "0.362 0.507") + "40 key Return\n",
       {},
       false},
  };

  std::multimap<std::string, std::string> store, service;  // as the last start read them
  long long killed = 0, played = 0, ended = 0, midSave = 0, filesChecked = 0, replaysChecked = 0;
  // How long each game took when it last ended: the instants spread over a little more than that,
  // so most games are killed somewhere along the way and a few end.
  std::vector<long long> lasts(std::size(games), 200000);
  std::vector<std::pair<int, int>> tally(std::size(games));  // killed and ended, by game
  while (killed < kills) {
    const size_t which = random() % std::size(games);
    const Game& game = games[which];
    const std::string args = game.args();
    std::ofstream(script) << game.input + (game.steered ? steering() : "");
    fs::remove(report);
    const auto instant = std::chrono::microseconds(static_cast<long long>(random() % (lasts[which] * 11 / 10 + 1)));
    const auto started = std::chrono::steady_clock::now();
    const Killed run = Kill(args + " --input " + script.string() + " --report " + report.string(), dir,
                            [&](const std::string&) { return std::chrono::steady_clock::now() - started >= instant; });
    if (!run.killed)
      lasts[which] =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    ++played;
    killed += run.killed;
    ++(run.killed ? tally[which].first : tally[which].second);
    midSave += std::any_of(run.left.begin(), run.left.end(),
                           [](const auto& f) { return f.first.find(".tmp-") != std::string::npos; });
    const std::string what = std::string(game.what) + " (game " + std::to_string(played) + ", " + args + ", " +
                             (run.killed ? "killed after " + std::to_string(instant.count()) + " us" : "ended") + ")";
    const nlohmann::json reported =
        run.killed ? nlohmann::json() : nlohmann::json::parse(Contents(report), nullptr, false);
    if (!run.killed) {
      ++ended;
      ASSERT_FALSE(reported.is_discarded()) << what << "\n" << run.out;
    }

    const Start next = NextStart(dir);
    ASSERT_EQ(next.code, 0) << what << "\n" << next.out;
    EXPECT_EQ(next.out.find("damaged"), std::string::npos) << what << "\n" << next.out;
    EXPECT_EQ(next.out.find("without saving"), std::string::npos) << what << ": the kill left the folder held\n"
                                                                  << next.out;
    const auto files = Files(dir);
    for (const auto& [name, bytes] : files) {
      EXPECT_EQ(name.find(".damaged-"), std::string::npos) << what << ": " << name;
      EXPECT_EQ(name.find(".tmp-"), std::string::npos) << what << ": left behind: " << name;
      if (name.ends_with(".replay")) {
        try {
          host::DecodeReplay(bytes, name);
        } catch (const host::ContentError& e) {
          ADD_FAILURE() << what << ": " << e.what();
        }
        ++replaysChecked;
      }
    }
    filesChecked += static_cast<long long>(files.size());

    // Nothing the folder held before the game, nor what the kill left of it, is lost.
    const auto nowStore = Entries(files.count("progress.store") ? files.at("progress.store") : "");
    const auto nowService = Entries(files.count("game-service.data") ? files.at("game-service.data") : "");
    const auto keeps = [&](const std::string& when, const std::multimap<std::string, std::string>& heldStore,
                           const std::multimap<std::string, std::string>& heldService,
                           const std::set<std::string>& switched) {
      for (const auto& [key, before] : heldStore) {
        const auto it = nowStore.find(key);
        if (it == nowStore.end()) {
          ADD_FAILURE() << what << ": " << key << " is gone, held " << when;
        } else if (OnlyGrows(key)) {
          EXPECT_GE(std::stod(it->second), std::stod(before)) << what << ": " << key << ", held " << when;
        } else if (!switched.count(key)) {
          EXPECT_EQ(it->second, before) << what << ": " << key << ", held " << when;
        }
      }
      for (const auto& [id, before] : heldService) {
        if (id.starts_with("score ")) continue;
        const auto it = nowService.find(id);
        if (it == nowService.end()) {
          ADD_FAILURE() << what << ": the progress of " << id << " is gone, held " << when;
        } else {
          EXPECT_GE(std::stod(it->second), std::stod(before)) << what << ": " << id << ", held " << when;
        }
      }
      for (const char* board : kBoards) {
        const auto before = Board(heldService, board), now = Board(nowService, board);
        EXPECT_GE(now.size(), before.size()) << what << ": " << board << ", held " << when;
        for (size_t i = 0; i < std::min(before.size(), now.size()); ++i)
          EXPECT_GE(now[i], before[i]) << what << ": " << board << " place " << i + 1 << ", held " << when;
      }
    };
    keeps("before the game", store, service, game.switches);
    if (run.killed) {
      const auto left = [&](const char* name) { return Entries(run.left.count(name) ? run.left.at(name) : ""); };
      keeps("at the kill", left("progress.store"), left("game-service.data"), {});
    }
    // What a game that ended reported it kept is what the next start has.
    if (!run.killed && game.reports) {
      const nlohmann::json logic = ReportOf(next.out)["logic"];
      for (const char* kept : {"unlocked", "recordTime", "gameWon", "prefs"})
        EXPECT_EQ(logic[kept], reported.at("logic").at(kept)) << what << ": " << kept;
    }
    store = nowStore;
    service = nowService;
    if (testing::Test::HasFailure()) break;  // the first game that loses something tells it all
  }
  std::cout << "kill soak, seed " << seed << ": " << killed << " kills in " << played << " games (" << ended
            << " ended before their instant), " << midSave << " kills in the middle of a save, " << filesChecked
            << " files read after them, " << replaysChecked << " of them replays\n";
  for (size_t i = 0; i < std::size(games); ++i)
    std::cout << "  " << games[i].what << ": " << tally[i].first << " killed, " << tally[i].second << " ended\n";
  long long unlocks = 0, scores = 0;
  for (const auto& [key, value] : store) unlocks += key.starts_with("unlocked") && value == "1";
  for (const auto& [key, value] : service) scores += key.starts_with("score ");
  std::cout << "  at the end: " << unlocks << " of 12 worlds unlocked, best times " << store.find("record0")->second
            << " " << store.find("record1")->second << " " << store.find("record2")->second << ", " << scores
            << " scores kept\n";
  EXPECT_EQ(killed, kills);
  fs::remove_all(dir);
  fs::remove(script);
  fs::remove(report);
}

}  // namespace
