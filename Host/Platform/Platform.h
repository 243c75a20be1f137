#pragma once
// What differs between the places the game runs: natively on a desktop, or in a web page served
// without special headers. The build links one implementation (NativePlatform.cpp or
// WebPlatform.cpp), so no caller asks which it is on; the network will join this list.

#include <string>

namespace host::platform {

/// True where the game may start threads of its own; a page has one thread, the browser's.
bool HasThreads();

/// True where the sound device calls back on the game's own thread between frames (a page)
/// rather than on a thread of the device's.
bool AudioCallsBackOnGameThread();

/// Opens `url` (an http or https link, checked already) in the system's browser, without a
/// shell; false when the browser could not be started.
bool OpenLink(const std::string& url);

/// True when nothing beyond the folder's own lock file keeps this game from saving into
/// `folder`; else false with why in `reason`. In a page the lock file binds that page alone,
/// since the folder is a copy in its memory, so the page's lock on the site's storage decides.
bool HoldsDataFolder(const std::string& folder, std::string& reason);

/// Makes a file just written, synced and named at `path` last, name and all: natively by syncing
/// its folder, in a page by handing it, whole, to the browser's storage.
void MakeDurable(const std::string& path);

}  // namespace host::platform
