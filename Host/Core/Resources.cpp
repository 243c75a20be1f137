#include "Host/Core/Resources.h"

#include <cctype>

#include "Host/Core/Log.h"
#include "Host/Platform/Platform.h"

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
  if (!platform::OpenLink(url)) {
    log.Warning("could not start the browser for " + url);
    return false;
  }
  log.Info("opened " + url);
  return true;
}

}  // namespace host
