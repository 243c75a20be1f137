#include "Host/Core/PersistentStore.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Host/Core/Log.h"
#include "Host/Core/Whole.h"

namespace host {

// File format, one entry a line: "i KEY VALUE" or "f KEY VALUE"; keys have no spaces. The first
// line is a format marker, so a foreign or truncated file is recognised as not ours.
namespace {
constexpr std::string_view kHeader = "bogie-drift store 1";

bool ValidKey(std::string_view k) {
  if (k.empty() || k.size() > PersistentStore::kMaxKeyLength) return false;
  for (char ch : k)
    if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7f) return false;
  return true;
}

// Tabs and a carriage return at the end, as an editor may leave them, separate words too.
bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsSpace(line[at])) ++at;
    const size_t start = at;
    while (at < line.size() && !IsSpace(line[at])) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// The entry of one line, or the reason it cannot be read.
std::string ReadEntry(std::string_view line, std::string& key, std::variant<int, float>& value) {
  const std::vector<std::string_view> w = Words(line);
  if (w.size() != 3 || !ValidKey(w[1])) return "malformed entry";
  key = std::string(w[1]);
  const std::string number(w[2]);
  errno = 0;
  char* end = nullptr;
  if (w[0] == "i") {
    const long long v = std::strtoll(number.c_str(), &end, 10);
    if (*end || errno || v < INT32_MIN || v > INT32_MAX) return "bad whole number";
    value = static_cast<int>(v);
  } else if (w[0] == "f") {
    const float v = std::strtof(number.c_str(), &end);
    if (*end || errno || !std::isfinite(v)) return "bad number";
    value = v;
  } else {
    return "unknown kind";
  }
  return {};
}

}  // namespace

PersistentStore::PersistentStore(std::string path, Log& log, DataFolder* folder)
    : file_(SavedFileDef{.path = std::move(path), .what = "the saved progress", .folder = folder}, log),
      log_(log) {
  Load();
}

int PersistentStore::GetInt(const std::string& key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return TruncatedTo<int>(std::get<float>(it->second)).value_or(fallback);
}

float PersistentStore::GetFloat(const std::string& key, float fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return static_cast<float>(std::get<int>(it->second));
}

void PersistentStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  untouched_.erase(key);
}

void PersistentStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    log_.Warning("not storing \"" + key + "\": its value is not a finite number");
    return;
  }
  values_[key] = value;
  untouched_.erase(key);
}

void PersistentStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  untouched_.erase(key);
}

void PersistentStore::Load() {
  std::string text;
  bool truncated = false;
  if (file_.Read(text, truncated) != SavedFile::Found::Contents) return;
  const std::string_view all(text);
  size_t at = all.find('\n');
  if (all.substr(0, at) != kHeader) {
    file_.KeepDamaged(text, "line 1: not a store file");
    return;
  }
  // A damaged entry costs that key only: the others are the player's progress.
  int number = 1, damaged = 0;
  std::string firstFault;
  while (at != std::string_view::npos && at + 1 < all.size()) {
    const size_t start = at + 1;
    at = all.find('\n', start);
    const std::string_view line = all.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    ++number;
    if (line.empty()) continue;
    std::string key;
    std::variant<int, float> value;
    if (const std::string fault = ReadEntry(line, key, value); !fault.empty()) {
      if (damaged++ == 0) firstFault = "line " + std::to_string(number) + ": " + fault;
      continue;
    }
    values_[key] = value;
    untouched_.insert(key);
  }
  if (truncated) firstFault = "longer than any store the game writes" + (damaged ? "; " + firstFault : "");
  if (damaged > 1) firstFault += ", and " + std::to_string(damaged - 1) + " more entries";
  if (truncated || damaged) file_.KeepDamaged(text, firstFault);
}

bool PersistentStore::Flush() {
  if (path().empty()) return true;
  // Keys nobody set in this session are kept while the store stays a sane size; beyond it they
  // are junk that would otherwise be read and rewritten at every start.
  size_t room = kMaxEntries - std::min(kMaxEntries, values_.size() - untouched_.size());
  size_t dropped = 0;
  for (auto it = untouched_.begin(); it != untouched_.end();) {
    if (room > 0) {
      --room;
      ++it;
      continue;
    }
    values_.erase(*it);
    it = untouched_.erase(it);
    ++dropped;
  }
  if (dropped)
    log_.Warning("dropping " + std::to_string(dropped) + " unknown entries from " + path() + ": a store keeps at most " +
                 std::to_string(kMaxEntries));
  std::string data = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values_) {
    if (!ValidKey(key)) continue;
    if (const int* i = std::get_if<int>(&value)) {
      data += "i " + key + " " + std::to_string(*i) + "\n";
    } else {
      char number[32];
      std::snprintf(number, sizeof number, "%.9g", static_cast<double>(std::get<float>(value)));
      data += "f " + key + " " + number + "\n";
    }
  }
  return file_.Write(data, beforeReplace);
}

}  // namespace host
