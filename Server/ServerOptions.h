#pragma once
// The server's command line.

#include <optional>
#include <string>

namespace server {

struct ServerOptions {
  std::string host = "127.0.0.1";  ///< the address to listen on
  int port = 8080;                 ///< the port (0: any free one, printed once bound)
  std::string database;            ///< "sqlite:PATH" (empty: the default file, see DefaultDatabase)
  bool attemptTiming = true;       ///< hold each replay's frames to the server's clock
  int requestsPerSecond = 50;      ///< the steady rate of requests one address may make
  bool help = false;
};

/// The usage text.
const char* ServerUsage();

/// Parses the arguments; on a bad one returns nothing and says why in `error`.
std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error);

/// "sqlite:" and the file under $XDG_DATA_HOME (or ~/.local/share) the server keeps by default.
std::string DefaultDatabase();

}  // namespace server
