#include "Host/Core/SaveRetries.h"

#include <filesystem>
#include <system_error>

#include "Host/Core/AtomicFile.h"
#include "Host/Core/Log.h"

namespace host {

bool SaveRetries::Save(const std::string& path, const Failed& save, std::string& error,
                       const std::function<void()>& beforeReplace) {
  if (save.makeFolder) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) {
      error = ec.message();
      return false;
    }
  }
  return WriteFileAtomically(path, save.data, error, beforeReplace);
}

bool SaveRetries::Write(const std::string& path, const std::string& data, std::string& error,
                        const std::function<void()>& beforeReplace, bool makeFolder) {
  Failed save{data, makeFolder};
  if (!Save(path, save, error, beforeReplace)) {
    failed_.insert_or_assign(path, std::move(save));
    return false;
  }
  failed_.erase(path);
  for (auto it = failed_.begin(); it != failed_.end();) {
    std::string again;
    if (!Save(it->first, it->second, again, {})) {
      ++it;
      continue;
    }
    log_.Info("saved " + it->first + " after all, which a save before could not");
    it = failed_.erase(it);
  }
  return true;
}

}  // namespace host
