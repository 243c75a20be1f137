#include "Host/Core/LeftoverFiles.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "Host/Core/AtomicFile.h"
#include "Host/Core/Log.h"

namespace host {

namespace fs = std::filesystem;

void RemoveLeftoverTemporaryFiles(const std::string& folder, Log& log) {
  std::vector<fs::path> folders = {folder};
  int removed = 0;
  for (size_t i = 0; i < folders.size(); ++i) {
    std::error_code ec;
    for (fs::directory_iterator it(folders[i], ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code unknown;
      const fs::file_type type = it->symlink_status(unknown).type();
      if (unknown) continue;
      // The folders the game makes lie one level down; a link is the player's, wherever it leads.
      if (type == fs::file_type::directory && i == 0) folders.push_back(it->path());
      if (type != fs::file_type::regular || !IsTemporaryFileName(it->path().filename().string())) continue;
      std::error_code gone;
      if (fs::remove(it->path(), gone)) ++removed;
    }
  }
  if (removed)
    log.Info("removed " + std::to_string(removed) + (removed == 1 ? " temporary file" : " temporary files") +
             " that saves cut short left in " + folder);
}

}  // namespace host
