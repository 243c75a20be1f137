#pragma once
// The /v1/ API (docs/service-api.md) on an HTTP server: routes, limits and error answers.

#include <cstddef>
#include <functional>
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
  std::string contentDir;  ///< the content of the build it verifies, for reading replays' headers
  bool attemptTiming = true;
  double requestsPerSecond = 50;  ///< the steady rate one address may keep; ten seconds' worth at once
  std::function<void()> queued;  ///< called after a submission was queued (wakes the verifier)
};

/// The most bytes a replay may have (over two hours of a window's run at 144 frames a second, over
/// ten of a headless one); a larger body is refused before it is read.
inline constexpr size_t kMostReplayBytes = 2 * 1024 * 1024;
/// The most submissions that wait for a verifier; past it a submission is refused with
/// "queue_full" and a Retry-After, and the game sends it again later.
inline constexpr int kMostQueued = 1000;
/// Seconds a client may take to send a request or read an answer.
inline constexpr int kClientTimeoutSeconds = 10;

/// Attempts one player may start: 20 at once, then one every 3 s (a run takes longer).
inline constexpr double kAttemptsBurst = 20;
inline constexpr double kAttemptsPerSecond = 1.0 / 3;

/// Serves the API from `storage` on `http`, with its limits and JSON errors.
void InstallApi(httplib::Server& http, Storage& storage, const ServiceInfo& info);

}  // namespace server
