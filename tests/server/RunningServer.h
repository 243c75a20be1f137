#pragma once
// The real bogie-drift-server on a free loopback port and a database file of its own, and a real
// HTTP client to it: what every server test talks to.

#include <httplib.h>
#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace servertest {

/// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// An answer: the HTTP status and its JSON body (null when it was none).
struct Answer {
  int status = 0;
  nlohmann::json body;
  /// The error's stable code, or "" when the answer is no error.
  std::string code() const;
};

class RunningServer {
 public:
  /// Starts the server on `database` (a file path) with `extra` options; fails the test when it
  /// does not say it listens within a generous time.
  explicit RunningServer(const std::filesystem::path& database, const std::vector<std::string>& extra = {});
  /// Stops it with SIGTERM and waits for it.
  ~RunningServer();
  /// Ends it at once, as a crash or a power cut would, and waits for it.
  void Kill();

  Answer Get(const std::string& path, const std::string& token = "");
  Answer Post(const std::string& path, const std::string& body, const std::string& token = "");
  Answer Put(const std::string& path, const std::string& body, const std::string& token = "");
  /// Signs `deviceKey` in (with `name` unless empty) and answers the session token ("" on a refusal).
  std::string SignIn(const std::string& deviceKey, const std::string& name = "");
  /// Everything it wrote to its standard output and error so far (after it stopped: all of it).
  std::string Output() const;
  int port() const { return port_; }

 private:
  Answer Ask(const std::string& method, const std::string& path, const std::string& body, const std::string& token);
  void Wait();

  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path log_;
};

/// A device key as the game makes one: 40 characters, distinct for each `n`.
std::string DeviceKey(int n);

}  // namespace servertest
