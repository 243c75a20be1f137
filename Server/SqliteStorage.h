#pragma once
// The SQLite backend of Storage: one file, written in WAL mode with a full sync on every commit,
// so an answered request survives a kill or a power cut.

#include <memory>
#include <mutex>
#include <string>

#include "Server/Storage.h"

struct sqlite3;

namespace server {

class SqliteStorage : public Storage {
 public:
  /// Opens (making it and its folder when missing) the database file; throws StorageError.
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;

  SignInResult SignIn(const std::string& deviceKeyHash, const std::string& tokenHash,
                      const std::optional<std::string>& name, int64_t nowMs) override;
  std::optional<int64_t> PlayerOfToken(const std::string& tokenHash) override;
  std::string NameOf(int64_t player) override;
  NameOutcome SetName(int64_t player, const std::string& name) override;
  void ReportAchievement(int64_t player, const std::string& id, double progress, int64_t nowMs) override;
  std::vector<AchievementState> Achievements(int64_t player, const std::vector<std::string>& ids) override;
  bool RecordBest(const std::string& board, int64_t player, int64_t ms, int64_t nowMs) override;
  std::vector<BoardEntry> Top(const std::string& board, int count) override;
  std::vector<BoardEntry> Around(const std::string& board, int64_t player, int count) override;
  std::optional<BoardEntry> EntryOf(const std::string& board, int64_t player) override;
  int64_t EntryCount(const std::string& board) override;
  int64_t StartAttempt(int64_t player, int64_t nowMs) override;
  std::optional<Attempt> AttemptOf(int64_t attempt) override;
  QueueOutcome QueueSubmission(int64_t attempt, const Submission& s, int mostQueued, int64_t nowMs,
                               int64_t& id) override;
  std::optional<Submission> ClaimSubmission() override;
  void RequeueClaimed() override;
  void FinishSubmission(int64_t id, bool verified, const std::string& code, const std::string& message,
                        int64_t nowMs) override;
  std::optional<Submission> SubmissionOf(int64_t id) override;
  std::optional<std::string> ReplayOfEntry(const std::string& board, int64_t player) override;
  int64_t QueueLength() override;

 private:
  bool RecordBestLocked(const std::string& board, int64_t player, int64_t ms, int64_t nowMs);
  int64_t BetterThan(const std::string& board, int64_t ms);
  void AddToRankTree(const std::string& board, int64_t ms, int delta);
  void RankEntries(const std::string& board, std::vector<BoardEntry>& entries);

  sqlite3* db_ = nullptr;
  // One connection, one writer at a time: each call is one transaction on it.
  std::mutex mutex_;
};

}  // namespace server
