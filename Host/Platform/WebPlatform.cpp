// A web page served without special headers: one thread, the browser's; the sound called back
// between frames; links in a new tab; the data folder a copy in the page's memory of what the
// browser's storage keeps (App/Web/page.js holds the storage's lock and writes files into it).

#include <emscripten.h>

#include "Host/Platform/Platform.h"

namespace host::platform {

bool HasThreads() { return false; }

bool AudioCallsBackOnGameThread() { return true; }

bool OpenLink(const std::string& url) {
  // The link opens in a new tab, which gets no hold on the game's page.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  return true;
}

bool HoldsDataFolder(const std::string& folder, std::string& reason) {
  // Every tab of the site shares the storage behind the copy. The page holds the browser's lock
  // on that storage for its whole life, asked before the game starts; a page that did not get it
  // plays without saving, as a second game does on a desktop.
  if (EM_ASM_INT({ return Module.holdsDataFolder === false ? 0 : 1; }) != 0) return true;
  reason = "another tab of this site is using " + folder;
  return false;
}

void MakeDurable(const std::string& path) {
  // The file goes into the browser's own storage at once, whole, in one transaction, so a save
  // there is complete or not made, as on a disk.
  EM_ASM({ Module.persistFile(UTF8ToString($0)); }, path.c_str());
}

}  // namespace host::platform
