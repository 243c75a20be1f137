#include "Server/Api.h"

#include <httplib.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "Host/Core/BuildVersion.h"
#include "Server/ApiError.h"
#include "Server/Catalogue.h"
#include "Server/RateLimiter.h"
#include "Server/RequestBodies.h"
#include "Server/Secrets.h"
#include "Server/Storage.h"
#include "Server/StorageError.h"
#include "Server/SubmittedReplay.h"

namespace server {

namespace {

using nlohmann::json;

// The most entries one listing answers.
constexpr int kMostListed = 100;
constexpr int kDefaultListed = 10;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Refuses with "rate_limited" and a Retry-After when `key` has no token left.
void TakeToken(RateLimiter& limiter, const std::string& key, httplib::Response& res, const std::string& what) {
  const double now = SteadySeconds();
  if (limiter.Take(key, now)) return;
  const int wait = static_cast<int>(std::ceil(limiter.SecondsUntilNext(key, now)));
  res.set_header("Retry-After", std::to_string(std::max(1, wait)));
  throw ApiError(429, "rate_limited", "too many " + what + "; try again in " + std::to_string(std::max(1, wait)) + " s");
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void WriteJson(httplib::Response& res, const json& body, int status = 200) {
  res.status = status;
  // Texts from outside (a replay's build name in a verifier's message) may be no UTF-8.
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

// The count a listing asks for: 1 to kMostListed, kDefaultListed when not given.
int ListedCount(const httplib::Request& req, const char* name) {
  if (!req.has_param(name)) return kDefaultListed;
  const std::string text = req.get_param_value(name);
  int n = 0;
  bool ok = !text.empty() && text.size() <= 3;
  for (char c : text) {
    ok = ok && c >= '0' && c <= '9';
    n = n * 10 + (c - '0');
  }
  if (!ok || n < 1 || n > kMostListed)
    throw ApiError(400, "bad_parameter", std::string("\"") + name + "\" is a whole number from 1 to " +
                                             std::to_string(kMostListed));
  return n;
}

std::string BoardOf(const httplib::Request& req) {
  const std::string board = req.matches[1];
  if (!IsOneOf(board, kTrainBoardIds)) throw ApiError(404, "unknown_board", "there is no board " + board);
  return board;
}

json EntryJson(const BoardEntry& e) {
  return {{"rank", e.rank}, {"player", e.player}, {"name", e.name}, {"ms", e.ms}, {"reached_at", e.reachedAt}};
}

int64_t IdOf(const httplib::Request& req) {
  const std::string text = req.matches[1];
  return std::stoll(text);
}

json EntriesJson(const std::vector<BoardEntry>& entries) {
  json list = json::array();
  for (const BoardEntry& e : entries) list.push_back(EntryJson(e));
  return list;
}

// The answers of the API, one member a route.
class Routes {
 public:
  Routes(Storage& storage, const ServiceInfo& info) : storage_(storage), info_(info) {}

  // The signed-in player of the request's "Authorization: Bearer TOKEN".
  int64_t Player(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (!header.starts_with(kBearer))
      throw ApiError(401, "not_signed_in", "the request needs \"Authorization: Bearer TOKEN\" from a sign-in");
    const auto player = storage_.PlayerOfToken(HashSecret(header.substr(kBearer.size())));
    if (!player) throw ApiError(401, "bad_token", "the session token is not known; sign in again");
    return *player;
  }

  void Status(const httplib::Request&, httplib::Response& res) {
    json builds = json::array();
    for (const GameBuild& b : info_.builds)
      builds.push_back({{"code", b.code}, {"content", b.content}, {"platform", b.platform}});
    WriteJson(res, {{"version", host::CodeVersion()}, {"builds", builds}, {"attempt_timing", info_.attemptTiming},
                    {"queue", storage_.QueueLength()}});
  }

  void SignIn(const httplib::Request& req, httplib::Response& res) {
    const SignInBody body = ReadSignInBody(req.body);
    const std::string token = NewSessionToken();
    const SignInResult r = storage_.SignIn(HashSecret(body.deviceKey), HashSecret(token), body.name, NowMs());
    if (r.outcome == NameOutcome::kNameTaken) throw ApiError(409, "name_taken", "that name is taken");
    WriteJson(res, {{"player", r.player}, {"token", token}, {"created", r.created},
                    {"name", storage_.NameOf(r.player)}});
  }

  void Me(const httplib::Request& req, httplib::Response& res) {
    const int64_t player = Player(req);
    WriteJson(res, {{"player", player}, {"name", storage_.NameOf(player)}});
  }

  void SetName(const httplib::Request& req, httplib::Response& res) {
    const int64_t player = Player(req);
    const std::string name = ReadNameBody(req.body);
    if (storage_.SetName(player, name) == NameOutcome::kNameTaken)
      throw ApiError(409, "name_taken", "that name is taken");
    WriteJson(res, {{"player", player}, {"name", name}});
  }

  void ReportAchievement(const httplib::Request& req, httplib::Response& res) {
    const int64_t player = Player(req);
    const AchievementReport report = ReadAchievementBody(req.body);
    storage_.ReportAchievement(player, report.id, report.progress, NowMs());
    Achievements(req, res);
  }

  void Achievements(const httplib::Request& req, httplib::Response& res) {
    const int64_t player = Player(req);
    json list = json::array();
    for (const AchievementState& a : storage_.Achievements(player, {kAchievementIds.begin(), kAchievementIds.end()}))
      list.push_back({{"id", a.id}, {"progress", a.progress},
                      {"reached_at", a.reachedAt ? json(*a.reachedAt) : json(nullptr)}, {"share", a.share}});
    WriteJson(res, {{"achievements", list}});
  }

  void Top(const httplib::Request& req, httplib::Response& res) {
    const std::string board = BoardOf(req);
    const int count = ListedCount(req, "top");
    WriteJson(res, {{"board", board}, {"total", storage_.EntryCount(board)},
                    {"entries", EntriesJson(storage_.Top(board, count))}});
  }

  void AroundMe(const httplib::Request& req, httplib::Response& res) {
    const std::string board = BoardOf(req);
    const int count = ListedCount(req, "count");
    const int64_t player = Player(req);
    const auto mine = storage_.EntryOf(board, player);
    WriteJson(res, {{"board", board}, {"total", storage_.EntryCount(board)},
                    {"me", mine ? EntryJson(*mine) : json(nullptr)},
                    {"entries", EntriesJson(storage_.Around(board, player, count))}});
  }

  void EntryOfPlayer(const httplib::Request& req, httplib::Response& res) {
    const std::string board = BoardOf(req);
    const auto entry = storage_.EntryOf(board, std::stoll(req.matches[2]));
    if (!entry) throw ApiError(404, "no_entry", "that player has no entry on " + board);
    WriteJson(res, EntryJson(*entry));
  }

  void EntryReplay(const httplib::Request& req, httplib::Response& res) {
    const std::string board = BoardOf(req);
    const auto replay = storage_.ReplayOfEntry(board, std::stoll(req.matches[2]));
    if (!replay) throw ApiError(404, "no_replay", "that player has no entry with a replay on " + board);
    res.set_content(*replay, "application/octet-stream");
  }

  void StartAttempt(const httplib::Request& req, httplib::Response& res) {
    const int64_t player = Player(req);
    TakeToken(attempts_, std::to_string(player), res, "runs started");
    const int64_t now = NowMs();
    WriteJson(res, {{"attempt", storage_.StartAttempt(player, now)}, {"started_at", now}}, 201);
  }

  void SubmitReplay(const httplib::Request& req, httplib::Response& res) {
    const int64_t player = Player(req);
    const int64_t now = NowMs();
    const int64_t attemptId = IdOf(req);
    const auto attempt = storage_.AttemptOf(attemptId);
    if (!attempt || attempt->player != player)
      throw ApiError(404, "unknown_attempt", "you started no attempt " + std::to_string(attemptId));
    if (attempt->submitted) throw ApiError(409, "already_submitted", "that attempt's replay was sent already");
    const ReplayFacts facts = ReadReplayFacts(req.body, info_.contentDir);
    if (facts.world > 0) {
      // A run begun in a later world starts with that world's head start on its clock: it counts
      // only for a player who reached that world on this train in a verified run.
      const int64_t headStart = 40000 * int64_t{facts.world};
      const auto best = storage_.EntryOf(facts.board, player);
      if (!best || best->ms < headStart)
        throw ApiError(403, "head_start_not_earned",
                       "a run started in world " + std::to_string(facts.world) +
                           " counts once you have a verified run of this train that reached it");
    }
    if (info_.attemptTiming) CheckFramesAgainstClock(facts.frameSeconds, static_cast<double>(now - attempt->startedAt) / 1000);
    Submission s;
    s.player = player;
    s.board = facts.board;
    s.ms = facts.ms;
    s.replay = req.body;
    int64_t id = 0;
    switch (storage_.QueueSubmission(attemptId, s, kMostQueued, now, id)) {
      case QueueOutcome::kQueueFull:
        res.set_header("Retry-After", "30");
        throw ApiError(503, "queue_full", "the verifiers are busy; send the replay again later");
      case QueueOutcome::kAlreadySubmitted:
        throw ApiError(409, "already_submitted", "that attempt's replay was sent already");
      case QueueOutcome::kQueued:
        break;
    }
    if (info_.queued) info_.queued();
    WriteJson(res, {{"submission", id}, {"state", "queued"}, {"board", facts.board}, {"ms", facts.ms}}, 202);
  }

  void SubmissionState(const httplib::Request& req, httplib::Response& res) {
    const int64_t player = Player(req);
    const auto s = storage_.SubmissionOf(IdOf(req));
    if (!s || s->player != player) throw ApiError(404, "unknown_submission", "you sent no such submission");
    json body = {{"submission", s->id}, {"state", s->state}, {"board", s->board}, {"ms", s->ms}};
    if (s->state == "refused") body["error"] = {{"code", s->code}, {"message", s->message}};
    if (s->state == "verified")
      if (const auto entry = storage_.EntryOf(s->board, player)) body["entry"] = EntryJson(*entry);
    WriteJson(res, body);
  }

  Storage& storage_;
  const ServiceInfo info_;
  RateLimiter attempts_{kAttemptsPerSecond, kAttemptsBurst};
};

using Route = void (Routes::*)(const httplib::Request&, httplib::Response&);

// A handler that holds the routes, so they live as long as the server that calls them.
httplib::Server::Handler Handler(const std::shared_ptr<Routes>& routes, Route route) {
  return [routes, route](const httplib::Request& req, httplib::Response& res) { ((*routes).*route)(req, res); };
}

// The stable code of an answer httplib made itself (no route, a body too large, a bad request).
std::string CodeOfStatus(int status) {
  switch (status) {
    case 404: return "not_found";
    case 405: return "method_not_allowed";
    case 408: return "timeout";
    case 413: return "body_too_large";
    case 414: return "uri_too_long";
    case 415: return "unsupported_encoding";
    default: return status < 500 ? "bad_request" : "server_failed";
  }
}

std::string MessageOfStatus(int status) {
  switch (status) {
    case 404: return "there is no such request";
    case 413: return "a request body is at most " + std::to_string(kMostReplayBytes) + " bytes";
    case 415: return "request bodies are sent without a content encoding";
    default: return "the request failed with HTTP status " + std::to_string(status);
  }
}

}  // namespace

void InstallApi(httplib::Server& http, Storage& storage, const ServiceInfo& info) {
  const auto routes = std::make_shared<Routes>(storage, info);
  http.Get("/v1/status", Handler(routes, &Routes::Status));
  http.Post("/v1/sign-in", Handler(routes, &Routes::SignIn));
  http.Get("/v1/me", Handler(routes, &Routes::Me));
  http.Put("/v1/me/name", Handler(routes, &Routes::SetName));
  http.Post("/v1/me/achievements", Handler(routes, &Routes::ReportAchievement));
  http.Get("/v1/me/achievements", Handler(routes, &Routes::Achievements));
  http.Get(R"(/v1/boards/([A-Za-z0-9]+))", Handler(routes, &Routes::Top));
  http.Get(R"(/v1/boards/([A-Za-z0-9]+)/around-me)", Handler(routes, &Routes::AroundMe));
  http.Get(R"(/v1/boards/([A-Za-z0-9]+)/players/([0-9]{1,18}))", Handler(routes, &Routes::EntryOfPlayer));
  http.Get(R"(/v1/boards/([A-Za-z0-9]+)/players/([0-9]{1,18})/replay)", Handler(routes, &Routes::EntryReplay));
  http.Post("/v1/attempts", Handler(routes, &Routes::StartAttempt));
  http.Post(R"(/v1/attempts/([0-9]{1,18})/replay)", Handler(routes, &Routes::SubmitReplay));
  http.Get(R"(/v1/submissions/([0-9]{1,18}))", Handler(routes, &Routes::SubmissionState));
  http.set_payload_max_length(kMostReplayBytes);
  http.set_read_timeout(kClientTimeoutSeconds, 0);
  http.set_write_timeout(kClientTimeoutSeconds, 0);
  http.set_keep_alive_timeout(kClientTimeoutSeconds);
  // A game keeps its connection for many requests, rather than opening one every five.
  http.set_keep_alive_max_count(1000);
  // Before a body is read: an address over its rate, and a compressed body, which could unpack
  // past the cap (bodies come as they are).
  const auto addresses = std::make_shared<RateLimiter>(info.requestsPerSecond, 10 * info.requestsPerSecond);
  http.set_pre_routing_handler([addresses](const httplib::Request& req, httplib::Response& res) {
    try {
      TakeToken(*addresses, req.remote_addr, res, "requests");
    } catch (const ApiError& e) {
      WriteError(res, e.status(), e.code(), e.what());
      return httplib::Server::HandlerResponse::Handled;
    }
    if (!req.has_header("Content-Encoding")) return httplib::Server::HandlerResponse::Unhandled;
    WriteError(res, 415, CodeOfStatus(415), MessageOfStatus(415));
    return httplib::Server::HandlerResponse::Handled;
  });
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    try {
      std::rethrow_exception(ep);
    } catch (const ApiError& e) {
      WriteError(res, e.status(), e.code(), e.what());
    } catch (const std::exception& e) {
      // The detail stays in the server's log; a client learns only that it failed.
      std::cerr << "bogie-drift-server: a request failed: " << e.what() << "\n";
      WriteError(res, 503, "storage_failed", "the server could not answer; try again later");
    }
  });
  http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    WriteError(res, res.status, CodeOfStatus(res.status), MessageOfStatus(res.status));
    return httplib::Server::HandlerResponse::Handled;
  }));
}

}  // namespace server
