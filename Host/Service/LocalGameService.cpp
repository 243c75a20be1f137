#include "Host/Service/LocalGameService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Host/Core/ContentError.h"
#include "Host/Core/ContentFile.h"
#include "Host/Core/ContentValue.h"
#include "Host/Core/Runtime.h"
#include "Host/Service/GameService.h"

namespace host {

LocalGameService::LocalGameService(Runtime& runtime, GameService& service)
    : runtime_(runtime),
      service_(service),
      data_(SavedFileDef{.path = runtime.dataFolder().FileOf(DataFolder::kServiceData),
                         .what = "the game service's data",
                         .folder = &runtime.dataFolder()},
            runtime.log()),
      view_(runtime) {
  LoadConfiguration();
  LoadData();
  if (const std::string refused = runtime.dataFolder().ReplayFolderRefused(); !refused.empty())
    runtime.log().Warning(refused + "; this game keeps no replays of best times, and offers none, until it is a folder");
}

void LocalGameService::LoadConfiguration() {
  const std::string path = runtime_.contentDir() + "/Service/game-service.json";
  std::error_code ec;
  // No configuration: every report is refused, as by a service that knows no ids.
  if (!std::filesystem::exists(path, ec)) return;
  const nlohmann::json json = ReadContentFile(path);
  const ContentValue cfg(json, path);
  cfg.AllowKeys({"application", "achievements", "leaderboards"});
  for (const char* list : {"achievements", "leaderboards"}) {
    for (const ContentValue& e : cfg[list].Items()) {
      const auto text = [&](const char* key) {
        if (!e.Has(key)) e.Fail("needs the text \"" + std::string(key) + "\"");
        return e[key].Text();
      };
      const std::string id = text("id");
      if (id.size() != 18) e.Fail("ids have 18 characters");
      // The std::string makes this a comparison of text; two `const char*` would be compared by
      // address.
      if (std::string(list) == "achievements")
        achievements_.push_back({id, text("name"), text("title"), text("description")});
      else
        leaderboards_.push_back({id, text("name"), text("title")});
    }
  }
}

// Data file, one entry a line: "progress ID PERCENT" or "score ID VALUE WHEN".
void LocalGameService::LoadData() {
  std::string text;
  bool truncated = false;
  if (data_.Read(text, truncated) != SavedFile::Found::Contents) return;
  std::istringstream in(text);
  std::string line, firstFault;
  int number = 0, damaged = 0;
  std::set<std::string> unknown;
  size_t dropped = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string kind, id, extra;
    words >> kind >> id;
    // A blank line has no kind and passes. Ids are accepted up to 64 characters, not just the
    // configuration's 18, because entries of unknown ids are kept too.
    bool ok = kind.empty() || id.size() <= 64;
    double p = 0;
    Score s;
    if (kind == "progress") ok = ok && words >> p && p >= 0 && p <= 100;
    else if (kind == "score") ok = ok && words >> s.value >> s.when;
    else ok = kind.empty();
    // A word left over spoils the line: "progress ID 50 x" is damaged even though its number reads
    // well.
    if (ok && !kind.empty() && words >> extra) ok = false;
    if (!ok) {
      if (damaged++ == 0) firstFault = "line " + std::to_string(number);
      continue;
    }
    if (kind.empty()) continue;
    // The limit counts distinct ids, not lines. With 64 unknown ids held, a further line of one of
    // them is still kept, while each line of a 65th adds to `dropped`.
    if (!KnowsAchievement(id) && !KnowsLeaderboard(id)) {
      // An id the configuration does not know may come back with it; a flood of them is junk.
      if (!unknown.count(id) && unknown.size() == kMaxUnknownIds) {
        ++dropped;
        continue;
      }
      unknown.insert(id);
    }
    if (kind == "progress") progress_[id] = p;
    else scores_[id].push_back(s);
  }
  // The file's order is not relied on: lists are sorted, freed of equal values and cut to
  // kKeptScores before anything reads them.
  for (auto& [id, list] : scores_) Tidy(list);
  if (dropped)
    runtime_.log().Warning("dropping " + std::to_string(dropped) + " entries of unknown ids from " + data_.path() +
                           ": it keeps at most " + std::to_string(kMaxUnknownIds) + " of them");
  if (truncated) firstFault = "longer than the service ever writes" + (damaged ? "; " + firstFault : "");
  if (damaged > 1) firstFault += ", and " + std::to_string(damaged - 1) + " more lines";
  if (truncated || damaged) data_.KeepDamaged(text, firstFault);
}

void LocalGameService::Tidy(std::vector<Score>& list) {
  // Best first; of equal scores the first reached, since the same best reported again after a
  // crash is not a new entry.
  std::stable_sort(list.begin(), list.end(),
                   [](const Score& a, const Score& b) { return a.value != b.value ? a.value > b.value : a.when < b.when; });
  // std::unique drops only neighbours, so the sort must come first, and it leaves the earliest of
  // equal values in front. For example, 500 at time 20, 700 at 5 and 500 at 10 become 700 at 5,
  // then 500 at 10.
  list.erase(std::unique(list.begin(), list.end(), [](const Score& a, const Score& b) { return a.value == b.value; }),
             list.end());
  if (list.size() > kKeptScores) list.resize(kKeptScores);
}

// Rewrites the whole file from both maps, so kept entries of unknown ids survive a save. The words
// must stay in the order LoadData reads them.
void LocalGameService::SaveData() {
  if (data_.path().empty()) return;
  std::string data;
  for (const auto& [id, p] : progress_) data += "progress " + id + " " + std::to_string(p) + "\n";
  for (const auto& [id, list] : scores_)
    for (const Score& s : list) data += "score " + id + " " + std::to_string(s.value) + " " + std::to_string(s.when) + "\n";
  data_.Write(data);
}

bool LocalGameService::KnowsAchievement(const std::string& id) const {
  return std::any_of(achievements_.begin(), achievements_.end(), [&](const auto& a) { return a.id == id; });
}

bool LocalGameService::KnowsLeaderboard(const std::string& id) const {
  return std::any_of(leaderboards_.begin(), leaderboards_.end(), [&](const auto& l) { return l.id == id; });
}

void LocalGameService::Activate(bool debugLogging) { debugLogging_ = debugLogging; }

// IsSignedIn stays false until the posted completion runs. The flag is set before `done`, so the
// caller already sees the player signed in there.
void LocalGameService::SignInAutomatic(std::function<void(SignInStatus)> done) {
  // The player of this device is always known to it.
  service_.Post([this, done = std::move(done)] {
    signedIn_ = true;
    done(SignInStatus::Success);
  });
}

void LocalGameService::SignInInteractive(std::function<void(SignInStatus)> done) { SignInAutomatic(std::move(done)); }

void LocalGameService::ShowAchievementsScreen() {
  screen_ = Screen::Achievements;
  view_.ShowAchievements(*this);
}

// An unknown id leaves things as they were, including a screen already open.
void LocalGameService::ShowLeaderboardScreen(const std::string& leaderboardId) {
  if (!KnowsLeaderboard(leaderboardId)) return;
  screen_ = Screen::Leaderboard;
  screenBoard_ = leaderboardId;
  view_.ShowLeaderboard(*this, leaderboardId);
}

// GameService runs the posted completions before this, so a screen opened by one of them already
// keeps the input from the game in the same frame.
void LocalGameService::FrameStart() { view_.Filter(); }

void LocalGameService::ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) {
  const bool ok = KnowsAchievement(achievementId);
  if (ok) {
    double& p = progress_[achievementId];
    const double clamped = std::clamp(progress, 0.0, 100.0);
    // Progress only rises: after 40, a report of 30 changes nothing and writes no file, yet is
    // still accepted. A report of 150 is stored as 100.
    if (clamped > p) {
      p = clamped;
      SaveData();
    }
  }
  service_.Post([ok, done = std::move(done)] { done(ok); });
}

void LocalGameService::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
  const bool ok = KnowsLeaderboard(leaderboardId);
  if (ok) {
    auto& list = scores_[leaderboardId];
    list.push_back({score, static_cast<int64_t>(std::time(nullptr))});
    const std::vector<Score> before = list;
    Tidy(list);
    // An entry that falls out of the kept best takes its replay with it; in a folder this game
    // does not save (another game holds it), the replays stay the other game's.
    for (const Score& s : before)
      if (data_.saves() && std::none_of(list.begin(), list.end(), [&](const Score& kept) { return kept.value == s.value; }))
        if (const std::string replay = runtime_.dataFolder().ReplayPath(leaderboardId, s.value); !replay.empty())
          runtime_.dataFolder().Remove(replay);
    SaveData();
  }
  service_.Post([ok, done = std::move(done)] { done(ok); });
}

std::string LocalGameService::ReplayOf(const std::string& leaderboardId, int64_t score) const {
  std::string path = runtime_.dataFolder().ReplayPath(leaderboardId, score);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

double LocalGameService::Progress(const std::string& achievementId) const {
  // Looks up with find, since operator[] would add an entry, which SaveData would then write.
  const auto it = progress_.find(achievementId);
  return it == progress_.end() ? 0 : it->second;
}

std::vector<LocalGameService::Score> LocalGameService::Scores(const std::string& leaderboardId) const {
  const auto it = scores_.find(leaderboardId);
  return it == scores_.end() ? std::vector<Score>{} : it->second;
}

}  // namespace host
