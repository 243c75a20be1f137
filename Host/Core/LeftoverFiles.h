#pragma once
// What saves cut short (a kill, a power cut) leave in the data folder: their temporary files,
// which no later save reuses, since each save takes a fresh name.

#include <string>

namespace host {

class Log;

/// Removes the files of `folder` and of its subfolders (links are not followed) whose names have
/// the form of WriteFileAtomically's temporary files, and says in one line of `log` how many went.
/// Only the game that holds the folder's lock may call it: the file of a save under way in another
/// game has that form too.
void RemoveLeftoverTemporaryFiles(const std::string& folder, Log& log);

}  // namespace host
