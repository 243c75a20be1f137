#include "Server/ServerOptions.h"

#include <cstdlib>
#include <string_view>

namespace server {

namespace {
// "ADDR:PORT" with a port of 0 to 65535; the address is checked when it is bound.
bool ParseListen(const std::string& text, ServerOptions& o) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() || text.size() - colon > 6) return false;
  int port = 0;
  for (char c : std::string_view(text).substr(colon + 1)) {
    if (c < '0' || c > '9') return false;
    port = port * 10 + (c - '0');
  }
  if (port > 65535) return false;
  o.host = text.substr(0, colon);
  o.port = port;
  return true;
}
}  // namespace

const char* ServerUsage() {
  return "usage: bogie-drift-server [--listen ADDR:PORT] [--database sqlite:PATH] [--no-attempt-timing]\n"
         "                          [--rate-limit REQUESTS_A_SECOND]\n";
}

std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error) {
  ServerOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--no-attempt-timing") {
      o.attemptTiming = false;
    } else if (arg == "--listen" && hasValue) {
      if (!ParseListen(argv[++i], o)) {
        error = "--listen wants ADDR:PORT with a port from 0 to 65535, not \"" + std::string(argv[i]) + "\"";
        return std::nullopt;
      }
    } else if (arg == "--rate-limit" && hasValue) {
      const std::string text = argv[++i];
      o.requestsPerSecond = 0;
      bool ok = !text.empty() && text.size() <= 6;
      for (char c : text) {
        ok = ok && c >= '0' && c <= '9';
        o.requestsPerSecond = ok ? o.requestsPerSecond * 10 + (c - '0') : 0;
      }
      if (!ok || o.requestsPerSecond < 1) {
        error = "--rate-limit wants a whole number of requests a second from 1 to 999999, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--database" && hasValue) {
      o.database = argv[++i];
      if (!o.database.starts_with("sqlite:") || o.database.size() == 7) {
        error = "--database wants sqlite:PATH, not \"" + o.database + "\"";
        return std::nullopt;
      }
    } else {
      error = (arg == "--listen" || arg == "--database" || arg == "--rate-limit") ? std::string(arg) + " needs a value"
                                                         : "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  if (o.database.empty()) o.database = DefaultDatabase();
  return o;
}

std::string DefaultDatabase() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = (xdg && *xdg) ? xdg : std::string(home && *home ? home : ".") + "/.local/share";
  return "sqlite:" + base + "/bogie-drift-server/server.sqlite";
}

}  // namespace server
