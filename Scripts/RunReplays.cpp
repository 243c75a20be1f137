/*
 * Encodes the replay once and writes the same bytes to the last-run file and then to the board's
 * path; a failure of the first write does not stop the second.
 */
#include "Scripts/RunReplays.h"

#include <filesystem>

#include "Host/Core/AtomicFile.h"
#include "Host/Core/Runtime.h"

void KeepRunReplay(host::Runtime& rt, const host::Replay& replay, const std::string& boardPath) {
  if (rt.dataDir().empty() || !rt.savesData()) return;
  const std::string bytes = host::EncodeReplay(replay);
  std::string error;
  if (!host::WriteFileAtomically(rt.dataDir() + "/" + kLastRunReplay, bytes, error))
    rt.log().Warning("the last run's replay was not kept: " + error);
  if (boardPath.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(boardPath).parent_path(), ec);
  // A folder error skips the write, and its own message is logged because error may still hold the
  // first write's text.
  if (ec || !host::WriteFileAtomically(boardPath, bytes, error))
    rt.log().Warning("the best run's replay was not kept: " + (ec ? ec.message() : error));
}
