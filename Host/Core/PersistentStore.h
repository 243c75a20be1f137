#pragma once
// The device's key-value store of int and float values, kept in one file. A flush writes a
// temporary file, syncs it and renames it over the old one, so a crash never leaves half a file.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace host {

class Log;

class PersistentStore {
 public:
  /// A store kept in `path`; an empty path keeps it in memory only.
  PersistentStore(std::string path, Log& log);

  /// True when the key holds a value.
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  /// The int under `key`, or `fallback` (a float is truncated).
  int GetInt(const std::string& key, int fallback = 0) const;
  /// The float under `key`, or `fallback` (an int converts).
  float GetFloat(const std::string& key, float fallback = 0) const;
  /// Stores an int.
  void SetInt(const std::string& key, int value) { values_[key] = value; }
  /// Stores a float.
  void SetFloat(const std::string& key, float value) { values_[key] = value; }
  /// Removes one key.
  void DeleteKey(const std::string& key) { values_.erase(key); }
  /// Writes the store to its file atomically; false (with a warning) when that failed.
  bool Flush();
  /// The file the store lives in.
  const std::string& path() const { return path_; }

  /// For tests of interrupted flushes: called after the temporary file is written and synced,
  /// before it replaces the old file.
  std::function<void()> beforeReplace;

 private:
  void Load();

  std::string path_;
  Log& log_;
  std::map<std::string, std::variant<int, float>> values_;
};

}  // namespace host
