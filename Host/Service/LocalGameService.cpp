#include "Host/Service/LocalGameService.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Host/Core/AtomicFile.h"
#include "Host/Core/ContentError.h"
#include "Host/Core/Runtime.h"
#include "Host/Service/GameService.h"

namespace host {

LocalGameService::LocalGameService(Runtime& runtime, GameService& service)
    : runtime_(runtime), service_(service), view_(runtime) {
  LoadConfiguration();
  if (!runtime.dataDir().empty()) {
    dataPath_ = runtime.dataDir() + "/game-service.data";
    LoadData();
  }
}

void LocalGameService::LoadConfiguration() {
  const std::string path = runtime_.contentDir() + "/Service/game-service.json";
  std::ifstream in(path);
  if (!in) return;  // no configuration: every report is refused, as by a service that knows no ids
  nlohmann::json cfg;
  try {
    cfg = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(path + ": not valid JSON (" + e.what() + ")");
  }
  auto text = [&](const nlohmann::json& entry, const char* key, const char* list, size_t i) {
    if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string())
      throw ContentError(path + ": " + list + "[" + std::to_string(i) + "] needs the text \"" + key + "\"");
    return entry[key].get<std::string>();
  };
  for (const char* list : {"achievements", "leaderboards"}) {
    if (!cfg.contains(list) || !cfg[list].is_array()) throw ContentError(path + ": expected a list \"" + list + "\"");
    for (size_t i = 0; i < cfg[list].size(); ++i) {
      const auto& e = cfg[list][i];
      const std::string id = text(e, "id", list, i);
      if (id.size() != 18) throw ContentError(path + ": " + list + "[" + std::to_string(i) + "]: ids have 18 characters");
      if (std::string(list) == "achievements")
        achievements_.push_back({id, text(e, "name", list, i), text(e, "title", list, i), text(e, "description", list, i)});
      else
        leaderboards_.push_back({id, text(e, "name", list, i), text(e, "title", list, i)});
    }
  }
}

// Data file, one entry a line: "progress ID PERCENT" or "score ID VALUE WHEN".
void LocalGameService::LoadData() {
  std::ifstream in(dataPath_);
  if (!in) return;
  std::map<std::string, double> progress;
  std::map<std::string, std::vector<Score>> scores;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string kind, id;
    words >> kind >> id;
    bool ok = false;
    if (kind == "progress") {
      double p = 0;
      ok = static_cast<bool>(words >> p) && p >= 0 && p <= 100;
      if (ok) progress[id] = p;
    } else if (kind == "score") {
      Score s;
      ok = static_cast<bool>(words >> s.value >> s.when);
      if (ok) scores[id].push_back(s);
    } else {
      ok = kind.empty();
    }
    if (!ok) {
      runtime_.log().Warning("the game service's data in " + dataPath_ + " is unreadable (line " +
                             std::to_string(number) + "); starting without it");
      return;
    }
  }
  progress_ = std::move(progress);
  scores_ = std::move(scores);
}

void LocalGameService::SaveData() {
  if (dataPath_.empty()) return;
  std::string data;
  for (const auto& [id, p] : progress_) data += "progress " + id + " " + std::to_string(p) + "\n";
  for (const auto& [id, list] : scores_)
    for (const Score& s : list) data += "score " + id + " " + std::to_string(s.value) + " " + std::to_string(s.when) + "\n";
  std::string error;
  if (!WriteFileAtomically(dataPath_, data, error))
    runtime_.log().Warning("could not save the game service's data to " + dataPath_ + ": " + error);
}

bool LocalGameService::KnowsAchievement(const std::string& id) const {
  return std::any_of(achievements_.begin(), achievements_.end(), [&](const auto& a) { return a.id == id; });
}

bool LocalGameService::KnowsLeaderboard(const std::string& id) const {
  return std::any_of(leaderboards_.begin(), leaderboards_.end(), [&](const auto& l) { return l.id == id; });
}

void LocalGameService::Activate(bool debugLogging) { debugLogging_ = debugLogging; }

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

void LocalGameService::ShowLeaderboardScreen(const std::string& leaderboardId) {
  if (!KnowsLeaderboard(leaderboardId)) return;
  screen_ = Screen::Leaderboard;
  screenBoard_ = leaderboardId;
  view_.ShowLeaderboard(*this, leaderboardId);
}

void LocalGameService::FrameStart() { view_.Filter(); }

void LocalGameService::ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) {
  const bool ok = KnowsAchievement(achievementId);
  if (ok) {
    double& p = progress_[achievementId];
    const double clamped = std::clamp(progress, 0.0, 100.0);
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
    std::stable_sort(list.begin(), list.end(), [](const Score& a, const Score& b) { return a.value > b.value; });
    // The same best reported again after every crash is not a new entry.
    list.erase(std::unique(list.begin(), list.end(), [](const Score& a, const Score& b) { return a.value == b.value; }),
               list.end());
    if (list.size() > kKeptScores) list.resize(kKeptScores);
    SaveData();
  }
  service_.Post([ok, done = std::move(done)] { done(ok); });
}

double LocalGameService::Progress(const std::string& achievementId) const {
  const auto it = progress_.find(achievementId);
  return it == progress_.end() ? 0 : it->second;
}

std::vector<LocalGameService::Score> LocalGameService::Scores(const std::string& leaderboardId) const {
  const auto it = scores_.find(leaderboardId);
  return it == scores_.end() ? std::vector<Score>{} : it->second;
}

}  // namespace host
