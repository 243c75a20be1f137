#pragma once
// The verifying role: one thread that takes queued submissions from storage, checks each in a
// child process (ReplayVerifier) and records how it went. Submissions wait in the database, so a
// restart picks up whatever was queued or being checked.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace server {

class Storage;

class VerifierWorker {
 public:
  /// Starts verifying with `gameBinary`; replays are written to files in `scratchFolder` to be read.
  VerifierWorker(Storage& storage, std::string gameBinary, std::string scratchFolder);
  /// Finishes the check under way and stops.
  ~VerifierWorker();
  VerifierWorker(const VerifierWorker&) = delete;
  VerifierWorker& operator=(const VerifierWorker&) = delete;

  /// Says a submission was queued, so it is taken at once.
  void Wake();

 private:
  void Run();
  void VerifyOne();

  Storage& storage_;
  const std::string gameBinary_;
  const std::string scratchFolder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
