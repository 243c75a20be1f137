#pragma once
// The runtime's debug log: lines go to standard error (their control bytes escaped, so no text a
// line carries can garble the terminal) and the recent ones are kept for tests.

#include <deque>
#include <string>

namespace host {

class Log {
 public:
  /// Writes a line.
  void Info(const std::string& line);
  /// Writes a warning line.
  void Warning(const std::string& line);
  /// The most recent lines (at most 256), oldest first, without prefixes.
  const std::deque<std::string>& lines() const { return lines_; }
  /// True when a line exactly equal to `line` was written.
  bool Contains(const std::string& line) const;
  /// Whether lines also go to standard error (on by default).
  void SetEcho(bool on) { echo_ = on; }

 private:
  void Keep(const std::string& line);
  std::deque<std::string> lines_;
  bool echo_ = true;
};

}  // namespace host
