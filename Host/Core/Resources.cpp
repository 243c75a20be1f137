#include "Host/Core/Resources.h"

#include <cctype>

#include "Host/Core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

namespace host {

bool IsWebUrl(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  std::string s = url.substr(0, scheme);
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (s != "http" && s != "https") return false;
  const size_t hostStart = scheme + 3;
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '-') return false;
  for (unsigned char ch : url)
    if (ch <= 0x20 || ch == 0x7f) return false;
  return true;
}

bool OpenUrl(const std::string& url, Log& log) {
  if (!IsWebUrl(url)) {
    log.Warning("refused to open \"" + url + "\": only http and https links are opened");
    return false;
  }
#ifdef __EMSCRIPTEN__
  // In a browser the link opens in a new tab, which gets no hold on the game's page.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
#else
  // xdg-open gets the URL as one argument, never through a shell; it cannot pass for an
  // option since it starts with the scheme.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    log.Warning("could not start the browser for " + url);
    return false;
  }
  // Reap it in the background so it leaves no zombie; xdg-open returns quickly.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
#endif
  log.Info("opened " + url);
  return true;
}

}  // namespace host
