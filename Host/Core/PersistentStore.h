#pragma once
// The device's key-value store of int and float values, kept in one file. A flush writes a
// temporary file, syncs it and renames it over the old one, so a crash never leaves half a file.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "Host/Core/SavedFile.h"

namespace host {

class DataFolder;
class Log;

class PersistentStore {
 public:
  /// Keys longer than this are damaged entries.
  static constexpr size_t kMaxKeyLength = 64;
  /// A flush keeps at most this many entries: the keys set in this session, then the others.
  static constexpr size_t kMaxEntries = 256;

  /// A store kept in `path`; an empty path keeps it in memory only. In a data folder (`folder`),
  /// the folder reads and writes it: one this game does not save is read and never written, and a
  /// flush that fails is tried again. Without one the file is read and written on its own.
  PersistentStore(std::string path, Log& log, DataFolder* folder = nullptr);

  /// True when the key holds a value.
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  /// The int under `key`, or `fallback` (a float is truncated; one that does not fit gives `fallback`).
  int GetInt(const std::string& key, int fallback = 0) const;
  /// The float under `key`, or `fallback` (an int converts).
  float GetFloat(const std::string& key, float fallback = 0) const;
  /// Stores an int.
  void SetInt(const std::string& key, int value);
  /// Stores a float; one that is not finite is refused with a warning, since it could not be read back.
  void SetFloat(const std::string& key, float value);
  /// Removes one key.
  void DeleteKey(const std::string& key);
  /// Writes the store to its file atomically; false when saving is off or (with a warning) failed.
  bool Flush();
  /// The file the store lives in.
  const std::string& path() const { return file_.path(); }
  /// False when the store's file is never written in this session.
  bool saves() const { return file_.saves(); }

  /// For tests of interrupted flushes: called after the temporary file is written and synced,
  /// before it replaces the old file.
  std::function<void()> beforeReplace;

 private:
  void Load();

  SavedFile file_;
  Log& log_;
  std::map<std::string, std::variant<int, float>> values_;
  std::set<std::string> untouched_;  ///< read from the file, never set in this session
};

}  // namespace host
