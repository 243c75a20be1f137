#include "Host/Core/SavedFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Host/Core/AtomicFile.h"
#include "Host/Core/CappedFile.h"
#include "Host/Core/DataFolder.h"
#include "Host/Core/Log.h"

namespace host {

namespace {
namespace fs = std::filesystem;

constexpr const char* kDamaged = ".damaged-";
constexpr int kNamesASecond = 100;

// "20261223-231500" in UTC: names sort by age and read the same on every machine.
std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The age a copy's name gives after its ".damaged-": the stamp, then the number of the name
// within that second (0 for the first); nothing for a name this game does not make.
std::optional<std::pair<std::string, int>> CopyAge(std::string_view rest) {
  const std::string_view stamp = rest.substr(0, 15);
  if (stamp.size() != 15 || !Digits(stamp.substr(0, 8)) || stamp[8] != '-' || !Digits(stamp.substr(9))) return {};
  if (rest.size() == 15) return std::pair{std::string(stamp), 0};
  const std::string_view n = rest.substr(16);
  if (rest[15] != '-' || !Digits(n) || n.size() > 2 || n[0] == '0') return {};
  return std::pair{std::string(stamp), std::stoi(std::string(n))};
}

// The damaged copies of `path` the game made, oldest first.
std::vector<std::string> DamagedCopies(const std::string& path) {
  const fs::path file(path);
  const std::string prefix = file.filename().string() + kDamaged;
  std::vector<std::pair<std::pair<std::string, int>, std::string>> found;
  std::error_code ec;
  for (fs::directory_iterator it(file.has_parent_path() ? file.parent_path() : ".", ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code unknown;
    const std::string name = it->path().filename().string();
    if (it->symlink_status(unknown).type() != fs::file_type::regular || name.rfind(prefix, 0) != 0) continue;
    if (const auto age = CopyAge(std::string_view(name).substr(prefix.size()))) found.push_back({*age, it->path().string()});
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> copies;
  for (auto& [age, copy] : found) copies.push_back(std::move(copy));
  return copies;
}

// True when `copy` holds exactly `contents` (no more of it is read than that).
bool Holds(const std::string& copy, const std::string& contents) {
  std::ifstream in(copy, std::ios::binary);
  std::string kept(contents.size() + 1, '\0');
  in.read(kept.data(), static_cast<std::streamsize>(kept.size()));
  kept.resize(static_cast<size_t>(in.gcount()));
  return kept == contents;
}
}  // namespace

SavedFile::SavedFile(SavedFileDef def, Log& log)
    : def_(std::move(def)), log_(log), saves_(!def_.folder || def_.folder->saves()) {}

SavedFile::Found SavedFile::Read(std::string& contents, bool& truncated) {
  contents.clear();
  truncated = false;
  if (def_.path.empty()) return Found::Missing;
  CappedRead read = def_.folder ? def_.folder->Read(def_.path, def_.maxBytes, PastCap::KeepHead)
                                : ReadCapped(def_.path, def_.maxBytes, PastCap::KeepHead);
  const int failure = read.error;
  if (failure == ENOENT) return Found::Missing;  // a first launch
  contents = std::move(read.bytes);
  truncated = read.tooLarge;
  if (failure == 0) return Found::Contents;
  contents.clear();
  saves_ = false;
  log_.Warning(def_.what + " in " + def_.path + " cannot be read (" + std::strerror(failure) +
               "); this game starts from the defaults and leaves the file as it is");
  return Found::Unreadable;
}

void SavedFile::KeepDamaged(const std::string& contents, const std::string& why) {
  const std::string damaged = def_.what + " in " + def_.path + " is damaged (" + why + ")";
  if (!saves_) {
    log_.Warning(damaged + "; the defaults stand in for what cannot be read");
    return;
  }
  // A file left as it was since an earlier start (no save replaced it) is not damaged anew.
  if (const std::string kept = KeptCopyOf(contents); !kept.empty()) {
    log_.Warning(damaged + "; it was kept as " + kept + " before, and the defaults stand in for what cannot be read");
    return;
  }
  const std::string base = def_.path + kDamaged + Stamp();
  std::string error = "every name is taken";
  for (int n = 0; n < kNamesASecond; ++n) {
    const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
    if (def_.folder ? def_.folder->KeepCopy(def_.path, aside, contents, error)
                    : KeepCopyOfFile(def_.path, aside, contents, error)) {
      log_.Warning(damaged + "; it is kept as " + aside + " and the defaults stand in for what cannot be read");
      RemoveOldestCopies(aside);
      return;
    }
    if (errno != EEXIST) break;
  }
  saves_ = false;
  log_.Warning(damaged + " and cannot be kept aside (" + error + "); this game leaves the file as it is and does not save");
}

std::string SavedFile::KeptCopyOf(const std::string& contents) const {
  struct stat file {};
  if (::stat(def_.path.c_str(), &file) != 0) return {};
  // The whole file was read unless it is longer than that.
  const bool whole = static_cast<size_t>(file.st_size) == contents.size();
  for (const std::string& copy : DamagedCopies(def_.path)) {
    struct stat kept {};
    if (::lstat(copy.c_str(), &kept) != 0) continue;
    if ((kept.st_dev == file.st_dev && kept.st_ino == file.st_ino) ||
        (whole && kept.st_size == file.st_size && Holds(copy, contents)))
      return copy;
  }
  return {};
}

void SavedFile::RemoveOldestCopies(const std::string& newest) const {
  std::vector<std::string> copies = DamagedCopies(def_.path);
  std::erase(copies, newest);
  for (size_t i = 0; i + kKeptDamagedCopies < copies.size() + 1; ++i) {
    std::error_code ignored;
    if (def_.folder) def_.folder->Remove(copies[i]);
    else fs::remove(copies[i], ignored);
  }
}

bool SavedFile::Write(const std::string& data, const std::function<void()>& beforeReplace) {
  if (!saves_) return false;
  std::string error;
  if (def_.folder ? def_.folder->Write(def_.path, data, error, beforeReplace)
                  : WriteFileAtomically(def_.path, data, error, beforeReplace))
    return true;
  log_.Warning("could not save " + def_.what + " to " + def_.path + ": " + error +
               (def_.folder ? kTriedAgainLater : ""));
  return false;
}

}  // namespace host
