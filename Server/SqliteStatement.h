#pragma once
// One prepared SQLite statement: values are bound to its parameters, never spliced into its text.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStatement {
 public:
  /// Prepares `sql` on `db`; throws StorageError naming SQLite's reason.
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  /// Binds parameter `index` (from 1).
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, double value);
  SqliteStatement& Bind(int index, const std::string& value);
  /// Binds bytes as they are (a BLOB), where Bind would take them as text.
  SqliteStatement& BindBytes(int index, const std::string& bytes);
  /// Makes it ready to run again, its parameters unbound.
  SqliteStatement& Reset();
  /// Runs it to its next row: true with a row, false when done; throws StorageError on a failure.
  bool Step();
  /// Like Step, but a broken UNIQUE constraint answers false instead of throwing.
  bool StepUnlessDuplicate(bool& duplicate);
  /// A column of the current row (from 0).
  int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  std::string Bytes(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

/// Runs statements that take no parameters and answer no rows (the schema, BEGIN, COMMIT).
void Execute(sqlite3* db, const char* sql);

}  // namespace server
