#include "Host/Core/PersistentStore.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Host/Core/AtomicFile.h"
#include "Host/Core/Log.h"

namespace host {

// File format, one entry a line: "i KEY VALUE" or "f KEY VALUE"; keys have no spaces. The first
// line is a format marker, so a foreign or truncated file is recognised as not ours.
namespace {
constexpr const char* kHeader = "bogie-drift store 1";

bool ValidKey(const std::string& k) {
  if (k.empty()) return false;
  for (char ch : k)
    if (ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r') return false;
  return true;
}

}  // namespace

PersistentStore::PersistentStore(std::string path, Log& log) : path_(std::move(path)), log_(log) { Load(); }

int PersistentStore::GetInt(const std::string& key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return static_cast<int>(std::get<float>(it->second));
}

float PersistentStore::GetFloat(const std::string& key, float fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return static_cast<float>(std::get<int>(it->second));
}

void PersistentStore::Load() {
  if (path_.empty()) return;
  std::ifstream in(path_);
  if (!in) return;  // first launch: nothing stored yet
  std::map<std::string, std::variant<int, float>> loaded;
  std::string line;
  int number = 0;
  auto corrupt = [&](const std::string& why) {
    log_.Warning("the saved progress in " + path_ + " is unreadable (line " + std::to_string(number) + ": " +
                 why + "); starting from the defaults");
  };
  if (!std::getline(in, line) || line != kHeader) {
    number = 1;
    corrupt("not a store file");
    return;
  }
  number = 1;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string kind, key, value, extra;
    if (!(fields >> kind >> key >> value) || (fields >> extra) || !ValidKey(key)) return corrupt("malformed entry");
    errno = 0;
    char* end = nullptr;
    if (kind == "i") {
      const long v = std::strtol(value.c_str(), &end, 10);
      if (*end || errno || v < INT32_MIN || v > INT32_MAX) return corrupt("bad whole number");
      loaded[key] = static_cast<int>(v);
    } else if (kind == "f") {
      const float v = std::strtof(value.c_str(), &end);
      if (*end || errno) return corrupt("bad number");
      loaded[key] = v;
    } else {
      return corrupt("unknown kind \"" + kind + "\"");
    }
  }
  values_ = std::move(loaded);
}

bool PersistentStore::Flush() {
  if (path_.empty()) return true;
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
  std::string error;
  if (!WriteFileAtomically(path_, data, error, beforeReplace)) {
    log_.Warning("could not save progress to " + path_ + ": " + error);
    return false;
  }
  return true;
}

}  // namespace host
