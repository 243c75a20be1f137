#pragma once
// The /v1/ API (docs/service-api.md) on an HTTP server: routes, limits and error answers.

#include <cstddef>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace server {

class Storage;

/// A build of the game whose replays the server can verify.
struct GameBuild {
  std::string code;      ///< the commit it was built at
  std::string content;   ///< the hash of its content, 16 hex digits
  std::string platform;  ///< "native"
};

/// What /v1/status tells besides the server's own version.
struct ServiceInfo {
  std::vector<GameBuild> builds;
  bool attemptTiming = true;
};

/// The most bytes a request body may have; a larger one is refused before it is read.
inline constexpr size_t kMostBodyBytes = 64 * 1024;
/// Seconds a client may take to send a request or read an answer.
inline constexpr int kClientTimeoutSeconds = 10;

/// Serves the API from `storage` on `http`, with its limits and JSON errors.
void InstallApi(httplib::Server& http, Storage& storage, const ServiceInfo& info);

}  // namespace server
