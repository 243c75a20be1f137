#include "Server/SqliteStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Server/RankTree.h"
#include "Server/SqliteStatement.h"
#include "Server/StorageError.h"

namespace server {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY,
  device_key_hash TEXT NOT NULL UNIQUE,
  name TEXT,
  name_key TEXT UNIQUE,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  player INTEGER NOT NULL REFERENCES players(id),
  created_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS achievements (
  player INTEGER NOT NULL REFERENCES players(id),
  id TEXT NOT NULL,
  progress REAL NOT NULL,
  reached_at INTEGER NOT NULL,
  PRIMARY KEY (player, id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS totals (
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS entries (
  board TEXT NOT NULL,
  player INTEGER NOT NULL REFERENCES players(id),
  ms INTEGER NOT NULL,
  neg_ms INTEGER NOT NULL,
  reached_at INTEGER NOT NULL,
  PRIMARY KEY (board, player)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS entries_in_order ON entries (board, neg_ms, reached_at, player);
CREATE TABLE IF NOT EXISTS attempts (
  id INTEGER PRIMARY KEY,
  player INTEGER NOT NULL REFERENCES players(id),
  started_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS submissions (
  id INTEGER PRIMARY KEY,
  attempt INTEGER NOT NULL UNIQUE REFERENCES attempts(id),
  player INTEGER NOT NULL REFERENCES players(id),
  state TEXT NOT NULL,
  board TEXT NOT NULL,
  ms INTEGER NOT NULL,
  replay BLOB NOT NULL,
  code TEXT NOT NULL DEFAULT '',
  message TEXT NOT NULL DEFAULT '',
  submitted_at INTEGER NOT NULL,
  finished_at INTEGER);
CREATE INDEX IF NOT EXISTS submissions_by_state ON submissions (state, id);
CREATE TABLE IF NOT EXISTS entry_replays (
  board TEXT NOT NULL,
  player INTEGER NOT NULL,
  submission INTEGER NOT NULL REFERENCES submissions(id),
  PRIMARY KEY (board, player)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS rank_nodes (
  board TEXT NOT NULL,
  node INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (board, node)) WITHOUT ROWID;
)sql";

// The keys of the totals table: the players, and per achievement the players who have it whole.
const std::string kPlayersTotal = "players";
std::string WholeTotal(const std::string& achievement) { return "whole:" + achievement; }
std::string EntriesTotal(const std::string& board) { return "entries:" + board; }

// Names are unique whatever their case; the name rules allow ASCII only, so this is the whole fold.
std::string NameKey(const std::string& name) {
  std::string key = name;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

std::string ShownName(const std::string& name, int64_t player) {
  return name.empty() ? "Player #" + std::to_string(player) : name;
}

// BEGIN IMMEDIATE ... COMMIT, or a rollback when the call leaves by an exception.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) { Execute(db_, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Execute(db_, "COMMIT");
    done_ = true;
  }

 private:
  sqlite3* db_;
  bool done_ = false;
};

void AddToTotal(sqlite3* db, const std::string& name, int64_t delta) {
  SqliteStatement(db, "INSERT INTO totals (name, value) VALUES (?1, ?2) "
                      "ON CONFLICT (name) DO UPDATE SET value = value + excluded.value")
      .Bind(1, name).Bind(2, delta).Step();
}

int64_t Total(sqlite3* db, const std::string& name) {
  SqliteStatement q(db, "SELECT value FROM totals WHERE name = ?1");
  q.Bind(1, name);
  return q.Step() ? q.Int(0) : 0;
}

// The columns every listing reads, joined with the player's name.
constexpr const char* kEntryColumns =
    "SELECT e.player, e.ms, e.reached_at, coalesce(p.name, '') FROM entries e JOIN players p ON p.id = e.player ";

BoardEntry ReadEntry(const SqliteStatement& q) {
  BoardEntry e;
  e.player = q.Int(0);
  e.ms = q.Int(1);
  e.reachedAt = q.Int(2);
  e.name = ShownName(q.Text(3), e.player);
  return e;
}

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StorageError("cannot open the database " + path + ": " + why);
  }
  try {
    sqlite3_busy_timeout(db_, 5000);
    Execute(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    Execute(db_, kSchema);
  } catch (const StorageError& e) {
    sqlite3_close(db_);
    throw StorageError("cannot use the database " + path + ": " + e.what());
  }
}

SqliteStorage::~SqliteStorage() { sqlite3_close(db_); }

SignInResult SqliteStorage::SignIn(const std::string& deviceKeyHash, const std::string& tokenHash,
                                   const std::optional<std::string>& name, int64_t nowMs) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  SignInResult r;
  SqliteStatement find(db_, "SELECT id FROM players WHERE device_key_hash = ?1");
  find.Bind(1, deviceKeyHash);
  if (find.Step()) {
    r.player = find.Int(0);
  } else {
    SqliteStatement(db_, "INSERT INTO players (device_key_hash, created_at) VALUES (?1, ?2)")
        .Bind(1, deviceKeyHash).Bind(2, nowMs).Step();
    r.player = sqlite3_last_insert_rowid(db_);
    r.created = true;
    AddToTotal(db_, kPlayersTotal, 1);
  }
  if (name) {
    bool duplicate = false;
    SqliteStatement(db_, "UPDATE players SET name = ?1, name_key = ?2 WHERE id = ?3")
        .Bind(1, *name).Bind(2, NameKey(*name)).Bind(3, r.player).StepUnlessDuplicate(duplicate);
    if (duplicate) return {NameOutcome::kNameTaken, 0, false};
  }
  SqliteStatement(db_, "INSERT INTO sessions (token_hash, player, created_at) VALUES (?1, ?2, ?3)")
      .Bind(1, tokenHash).Bind(2, r.player).Bind(3, nowMs).Step();
  t.Commit();
  return r;
}

std::optional<int64_t> SqliteStorage::PlayerOfToken(const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  SqliteStatement q(db_, "SELECT player FROM sessions WHERE token_hash = ?1");
  q.Bind(1, tokenHash);
  if (!q.Step()) return std::nullopt;
  return q.Int(0);
}

std::string SqliteStorage::NameOf(int64_t player) {
  std::lock_guard lock(mutex_);
  SqliteStatement q(db_, "SELECT coalesce(name, '') FROM players WHERE id = ?1");
  q.Bind(1, player);
  return q.Step() ? q.Text(0) : std::string();
}

NameOutcome SqliteStorage::SetName(int64_t player, const std::string& name) {
  std::lock_guard lock(mutex_);
  bool duplicate = false;
  SqliteStatement(db_, "UPDATE players SET name = ?1, name_key = ?2 WHERE id = ?3")
      .Bind(1, name).Bind(2, NameKey(name)).Bind(3, player).StepUnlessDuplicate(duplicate);
  return duplicate ? NameOutcome::kNameTaken : NameOutcome::kDone;
}

void SqliteStorage::ReportAchievement(int64_t player, const std::string& id, double progress, int64_t nowMs) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  SqliteStatement old(db_, "SELECT progress FROM achievements WHERE player = ?1 AND id = ?2");
  old.Bind(1, player).Bind(2, id);
  const bool had = old.Step();
  const double before = had ? old.Real(0) : 0;
  if (had && progress <= before) return;
  SqliteStatement(db_, "INSERT INTO achievements (player, id, progress, reached_at) VALUES (?1, ?2, ?3, ?4) "
                       "ON CONFLICT (player, id) DO UPDATE SET progress = excluded.progress, "
                       "reached_at = excluded.reached_at")
      .Bind(1, player).Bind(2, id).Bind(3, progress).Bind(4, nowMs).Step();
  if (progress >= 100 && before < 100) AddToTotal(db_, WholeTotal(id), 1);
  t.Commit();
}

std::vector<AchievementState> SqliteStorage::Achievements(int64_t player, const std::vector<std::string>& ids) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  const int64_t players = Total(db_, kPlayersTotal);
  std::vector<AchievementState> list;
  for (const std::string& id : ids) {
    AchievementState a;
    a.id = id;
    SqliteStatement q(db_, "SELECT progress, reached_at FROM achievements WHERE player = ?1 AND id = ?2");
    q.Bind(1, player).Bind(2, id);
    if (q.Step()) {
      a.progress = q.Real(0);
      a.reachedAt = q.Int(1);
    }
    a.share = players > 0 ? static_cast<double>(Total(db_, WholeTotal(id))) / static_cast<double>(players) : 0;
    list.push_back(a);
  }
  t.Commit();
  return list;
}

void SqliteStorage::AddToRankTree(const std::string& board, int64_t ms, int delta) {
  SqliteStatement add(db_, "INSERT INTO rank_nodes (board, node, count) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (board, node) DO UPDATE SET count = count + excluded.count");
  for (int64_t node : NodesToUpdate(RankSlot(ms))) {
    add.Reset().Bind(1, board).Bind(2, node).Bind(3, int64_t{delta}).Step();
  }
}

int64_t SqliteStorage::BetterThan(const std::string& board, int64_t ms) {
  int64_t better = 0;
  SqliteStatement q(db_, "SELECT count FROM rank_nodes WHERE board = ?1 AND node = ?2");
  for (int64_t node : NodesOfPrefix(RankSlot(ms) - 1)) {
    q.Reset().Bind(1, board).Bind(2, node);
    if (q.Step()) better += q.Int(0);
  }
  return better;
}

bool SqliteStorage::RecordBest(const std::string& board, int64_t player, int64_t ms, int64_t nowMs) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  const bool longer = RecordBestLocked(board, player, ms, nowMs);
  t.Commit();
  return longer;
}

bool SqliteStorage::RecordBestLocked(const std::string& board, int64_t player, int64_t ms, int64_t nowMs) {
  if (ms < 0 || ms > kLongestMs) throw StorageError("a time of " + std::to_string(ms) + " ms has no rank");
  SqliteStatement old(db_, "SELECT ms FROM entries WHERE board = ?1 AND player = ?2");
  old.Bind(1, board).Bind(2, player);
  if (old.Step()) {
    if (old.Int(0) >= ms) return false;
    AddToRankTree(board, old.Int(0), -1);
  } else {
    AddToTotal(db_, EntriesTotal(board), 1);
  }
  SqliteStatement(db_, "INSERT INTO entries (board, player, ms, neg_ms, reached_at) VALUES (?1, ?2, ?3, ?4, ?5) "
                       "ON CONFLICT (board, player) DO UPDATE SET ms = excluded.ms, neg_ms = excluded.neg_ms, "
                       "reached_at = excluded.reached_at")
      .Bind(1, board).Bind(2, player).Bind(3, ms).Bind(4, -ms).Bind(5, nowMs).Step();
  AddToRankTree(board, ms, 1);
  return true;
}

// The entries are a run of the board's order, so every time between its first and its last has
// all its entries in the run: past the first two times, a time's rank is the one before it plus
// the entries of that one. Only the first two times (the first may begin above the run) need
// the tree.
void SqliteStorage::RankEntries(const std::string& board, std::vector<BoardEntry>& entries) {
  size_t times = 0, previousStart = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0 && entries[i - 1].ms == entries[i].ms) {
      entries[i].rank = entries[i - 1].rank;
      continue;
    }
    entries[i].rank = times >= 2 ? entries[previousStart].rank + static_cast<int64_t>(i - previousStart)
                                 : 1 + BetterThan(board, entries[i].ms);
    previousStart = i;
    ++times;
  }
}

std::vector<BoardEntry> SqliteStorage::Top(const std::string& board, int count) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  std::vector<BoardEntry> list;
  SqliteStatement q(db_, std::string(kEntryColumns) +
                             "WHERE e.board = ?1 ORDER BY e.neg_ms, e.reached_at, e.player LIMIT ?2");
  q.Bind(1, board).Bind(2, int64_t{count});
  while (q.Step()) list.push_back(ReadEntry(q));
  // From the top, a rank is the place of the first entry of its time: no tree needed.
  for (size_t i = 0; i < list.size(); ++i)
    list[i].rank = (i > 0 && list[i - 1].ms == list[i].ms) ? list[i - 1].rank : static_cast<int64_t>(i) + 1;
  t.Commit();
  return list;
}

std::vector<BoardEntry> SqliteStorage::Around(const std::string& board, int64_t player, int count) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  SqliteStatement mine(db_, "SELECT neg_ms, reached_at FROM entries WHERE board = ?1 AND player = ?2");
  mine.Bind(1, board).Bind(2, player);
  if (!mine.Step()) return {};
  const int64_t negMs = mine.Int(0), reachedAt = mine.Int(1);
  std::vector<BoardEntry> above, rest;
  SqliteStatement up(db_, std::string(kEntryColumns) +
                              "WHERE e.board = ?1 AND (e.neg_ms, e.reached_at, e.player) < (?2, ?3, ?4) "
                              "ORDER BY e.neg_ms DESC, e.reached_at DESC, e.player DESC LIMIT ?5");
  up.Bind(1, board).Bind(2, negMs).Bind(3, reachedAt).Bind(4, player).Bind(5, int64_t{count});
  while (up.Step()) above.push_back(ReadEntry(up));
  SqliteStatement down(db_, std::string(kEntryColumns) +
                                "WHERE e.board = ?1 AND (e.neg_ms, e.reached_at, e.player) >= (?2, ?3, ?4) "
                                "ORDER BY e.neg_ms, e.reached_at, e.player LIMIT ?5");
  down.Bind(1, board).Bind(2, negMs).Bind(3, reachedAt).Bind(4, player).Bind(5, int64_t{count} + 1);
  while (down.Step()) rest.push_back(ReadEntry(down));
  std::vector<BoardEntry> list(above.rbegin(), above.rend());
  list.insert(list.end(), rest.begin(), rest.end());
  RankEntries(board, list);
  t.Commit();
  return list;
}

std::optional<BoardEntry> SqliteStorage::EntryOf(const std::string& board, int64_t player) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  SqliteStatement q(db_, std::string(kEntryColumns) + "WHERE e.board = ?1 AND e.player = ?2");
  q.Bind(1, board).Bind(2, player);
  if (!q.Step()) return std::nullopt;
  BoardEntry e = ReadEntry(q);
  e.rank = 1 + BetterThan(board, e.ms);
  t.Commit();
  return e;
}

int64_t SqliteStorage::EntryCount(const std::string& board) {
  std::lock_guard lock(mutex_);
  return Total(db_, EntriesTotal(board));
}

int64_t SqliteStorage::StartAttempt(int64_t player, int64_t nowMs) {
  std::lock_guard lock(mutex_);
  SqliteStatement(db_, "INSERT INTO attempts (player, started_at) VALUES (?1, ?2)").Bind(1, player).Bind(2, nowMs).Step();
  return sqlite3_last_insert_rowid(db_);
}

std::optional<Attempt> SqliteStorage::AttemptOf(int64_t attempt) {
  std::lock_guard lock(mutex_);
  SqliteStatement q(db_, "SELECT a.player, a.started_at, s.id IS NOT NULL FROM attempts a "
                         "LEFT JOIN submissions s ON s.attempt = a.id WHERE a.id = ?1");
  q.Bind(1, attempt);
  if (!q.Step()) return std::nullopt;
  return Attempt{q.Int(0), q.Int(1), q.Int(2) != 0};
}

QueueOutcome SqliteStorage::QueueSubmission(int64_t attempt, const Submission& s, int mostQueued, int64_t nowMs,
                                            int64_t& id) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  SqliteStatement waiting(db_, "SELECT count(*) FROM submissions WHERE state IN ('queued', 'verifying')");
  waiting.Step();
  if (waiting.Int(0) >= mostQueued) return QueueOutcome::kQueueFull;
  bool duplicate = false;
  SqliteStatement add(db_, "INSERT INTO submissions (attempt, player, state, board, ms, replay, submitted_at) "
                           "VALUES (?1, ?2, 'queued', ?3, ?4, ?5, ?6)");
  add.Bind(1, attempt).Bind(2, s.player).Bind(3, s.board).Bind(4, s.ms).BindBytes(5, s.replay).Bind(6, nowMs);
  add.StepUnlessDuplicate(duplicate);
  if (duplicate) return QueueOutcome::kAlreadySubmitted;
  id = sqlite3_last_insert_rowid(db_);
  t.Commit();
  return QueueOutcome::kQueued;
}

std::optional<Submission> SqliteStorage::ClaimSubmission() {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  SqliteStatement q(db_, "SELECT id, player, board, ms, replay FROM submissions WHERE state = 'queued' "
                         "ORDER BY id LIMIT 1");
  if (!q.Step()) return std::nullopt;
  Submission s;
  s.id = q.Int(0);
  s.player = q.Int(1);
  s.board = q.Text(2);
  s.ms = q.Int(3);
  s.replay = q.Bytes(4);
  s.state = "verifying";
  SqliteStatement(db_, "UPDATE submissions SET state = 'verifying' WHERE id = ?1").Bind(1, s.id).Step();
  t.Commit();
  return s;
}

void SqliteStorage::RequeueClaimed() {
  std::lock_guard lock(mutex_);
  Execute(db_, "UPDATE submissions SET state = 'queued' WHERE state = 'verifying'");
}

void SqliteStorage::FinishSubmission(int64_t id, bool verified, const std::string& code, const std::string& message,
                                     int64_t nowMs) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  SqliteStatement q(db_, "SELECT player, board, ms FROM submissions WHERE id = ?1 AND state = 'verifying'");
  q.Bind(1, id);
  if (!q.Step()) return;
  const int64_t player = q.Int(0);
  const std::string board = q.Text(1);
  // Only the replay of each entry is kept: a refused one, one short of the best, and the one a new
  // best replaces are emptied.
  int64_t emptied = id;
  if (verified && RecordBestLocked(board, player, q.Int(2), nowMs)) {
    SqliteStatement previous(db_, "SELECT submission FROM entry_replays WHERE board = ?1 AND player = ?2");
    previous.Bind(1, board).Bind(2, player);
    emptied = previous.Step() ? previous.Int(0) : 0;
    SqliteStatement(db_, "INSERT INTO entry_replays (board, player, submission) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (board, player) DO UPDATE SET submission = excluded.submission")
        .Bind(1, board).Bind(2, player).Bind(3, id).Step();
  }
  SqliteStatement(db_, "UPDATE submissions SET state = ?2, code = ?3, message = ?4, finished_at = ?5 WHERE id = ?1")
      .Bind(1, id).Bind(2, std::string(verified ? "verified" : "refused")).Bind(3, code).Bind(4, message)
      .Bind(5, nowMs).Step();
  SqliteStatement(db_, "UPDATE submissions SET replay = x'' WHERE id = ?1").Bind(1, emptied).Step();
  t.Commit();
}

std::optional<Submission> SqliteStorage::SubmissionOf(int64_t id) {
  std::lock_guard lock(mutex_);
  SqliteStatement q(db_, "SELECT player, state, board, ms, code, message FROM submissions WHERE id = ?1");
  q.Bind(1, id);
  if (!q.Step()) return std::nullopt;
  Submission s;
  s.id = id;
  s.player = q.Int(0);
  s.state = q.Text(1);
  s.board = q.Text(2);
  s.ms = q.Int(3);
  s.code = q.Text(4);
  s.message = q.Text(5);
  return s;
}

std::optional<std::string> SqliteStorage::ReplayOfEntry(const std::string& board, int64_t player) {
  std::lock_guard lock(mutex_);
  SqliteStatement q(db_, "SELECT s.replay FROM entry_replays r JOIN submissions s ON s.id = r.submission "
                         "WHERE r.board = ?1 AND r.player = ?2");
  q.Bind(1, board).Bind(2, player);
  if (!q.Step()) return std::nullopt;
  return q.Bytes(0);
}

int64_t SqliteStorage::QueueLength() {
  std::lock_guard lock(mutex_);
  SqliteStatement q(db_, "SELECT count(*) FROM submissions WHERE state IN ('queued', 'verifying')");
  q.Step();
  return q.Int(0);
}

}  // namespace server
