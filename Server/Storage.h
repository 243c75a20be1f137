#pragma once
// What the server keeps, behind one interface so that each database is one backend of it. Every
// call is one transaction: it happens whole or not at all.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// One player's best on one board, with its rank (1 + the entries of a longer time).
struct BoardEntry {
  int64_t rank = 0;
  int64_t player = 0;
  std::string name;       ///< the display name, or "Player #ID" before one is set
  int64_t ms = 0;         ///< the time in milliseconds; longer is better
  int64_t reachedAt = 0;  ///< server time (ms since 1970) the best was reached
};

/// One achievement as a player has it.
struct AchievementState {
  std::string id;
  double progress = 0;                 ///< the best progress reported, 0 to 100
  std::optional<int64_t> reachedAt;    ///< when that progress was first reached (ms since 1970)
  double share = 0;                    ///< the share of all players who have it whole (0 to 1)
};

/// How a sign-in or a change of name went.
enum class NameOutcome { kDone, kNameTaken };

/// The player a sign-in signed in.
struct SignInResult {
  NameOutcome outcome = NameOutcome::kDone;
  int64_t player = 0;
  bool created = false;  ///< the device key had never signed in before
};

/// A run the server was told of when it started.
struct Attempt {
  int64_t player = 0;
  int64_t startedAt = 0;  ///< server time (ms since 1970) the run was said to start
  bool submitted = false;
};

/// A submitted replay as far as it has come.
struct Submission {
  int64_t id = 0;
  int64_t player = 0;
  std::string state;    ///< "queued", "verifying", "verified" or "refused"
  std::string board;    ///< the board its time goes on
  int64_t ms = 0;       ///< the time its replay reaches
  std::string code;     ///< when refused: the stable code, and the message for people
  std::string message;
  std::string replay;   ///< the replay's bytes (filled for a verifier only)
};

/// How putting a submission in the queue went.
enum class QueueOutcome { kQueued, kQueueFull, kAlreadySubmitted };

class Storage {
 public:
  virtual ~Storage() = default;
  /// Signs the device in (making its player on first use) and keeps a new session token's hash;
  /// a `name` (already checked by DisplayNameProblem) is set too. Nothing is kept when the name is taken.
  virtual SignInResult SignIn(const std::string& deviceKeyHash, const std::string& tokenHash,
                              const std::optional<std::string>& name, int64_t nowMs) = 0;
  /// The player whose session token hashes to `tokenHash`.
  virtual std::optional<int64_t> PlayerOfToken(const std::string& tokenHash) = 0;
  /// The player's display name (empty before one is set).
  virtual std::string NameOf(int64_t player) = 0;
  /// Sets the player's display name (already checked by DisplayNameProblem); unique regardless of case.
  virtual NameOutcome SetName(int64_t player, const std::string& name) = 0;
  /// Keeps `progress` (0 to 100) of achievement `id` when it is more than the player had.
  virtual void ReportAchievement(int64_t player, const std::string& id, double progress, int64_t nowMs) = 0;
  /// The player's achievements of `ids`, in that order, with the share of players that have each.
  virtual std::vector<AchievementState> Achievements(int64_t player, const std::vector<std::string>& ids) = 0;
  /// Puts `ms` on `board` as the player's entry when it is longer than the one there; true when it was.
  virtual bool RecordBest(const std::string& board, int64_t player, int64_t ms, int64_t nowMs) = 0;
  /// The first `count` entries of the board, best first.
  virtual std::vector<BoardEntry> Top(const std::string& board, int count) = 0;
  /// The player's entry with up to `count` entries either side of it (empty without one).
  virtual std::vector<BoardEntry> Around(const std::string& board, int64_t player, int count) = 0;
  /// The player's entry and rank.
  virtual std::optional<BoardEntry> EntryOf(const std::string& board, int64_t player) = 0;
  /// How many entries the board has.
  virtual int64_t EntryCount(const std::string& board) = 0;

  /// Notes that the player starts a run now; answers the attempt's id.
  virtual int64_t StartAttempt(int64_t player, int64_t nowMs) = 0;
  /// The attempt of that id.
  virtual std::optional<Attempt> AttemptOf(int64_t attempt) = 0;
  /// Keeps the attempt's replay as a queued submission (its id in `id`), unless `mostQueued` wait
  /// already or the attempt has one.
  virtual QueueOutcome QueueSubmission(int64_t attempt, const Submission& s, int mostQueued, int64_t nowMs,
                                       int64_t& id) = 0;
  /// Takes the oldest queued submission for verifying, with its replay.
  virtual std::optional<Submission> ClaimSubmission() = 0;
  /// Puts submissions a stopped verifier had taken back in the queue.
  virtual void RequeueClaimed() = 0;
  /// Ends a submission: verified (its time then goes on its board, in the same transaction, and
  /// its replay stays as the entry's while it is the player's best) or refused with a code and message.
  virtual void FinishSubmission(int64_t id, bool verified, const std::string& code, const std::string& message,
                                int64_t nowMs) = 0;
  /// The submission of that id, without its replay.
  virtual std::optional<Submission> SubmissionOf(int64_t id) = 0;
  /// The verified replay of the player's entry on the board, for anyone to watch.
  virtual std::optional<std::string> ReplayOfEntry(const std::string& board, int64_t player) = 0;
  /// How many submissions wait for or are in verification.
  virtual int64_t QueueLength() = 0;
};

}  // namespace server
