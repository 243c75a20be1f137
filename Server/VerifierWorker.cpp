#include "Server/VerifierWorker.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "Host/Core/AtomicFile.h"
#include "Server/ReplayVerifier.h"
#include "Server/Storage.h"

namespace server {

namespace {
// A verifier looks at the queue this often even when no one woke it (another process queued).
constexpr auto kQueueLook = std::chrono::milliseconds(500);

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

VerifierWorker::VerifierWorker(Storage& storage, std::string gameBinary, std::string scratchFolder)
    : storage_(storage), gameBinary_(std::move(gameBinary)), scratchFolder_(std::move(scratchFolder)) {
  storage_.RequeueClaimed();
  thread_ = std::thread([this] { Run(); });
}

VerifierWorker::~VerifierWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void VerifierWorker::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}

void VerifierWorker::Run() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (stopping_) return;
      woken_ = false;
    }
    try {
      VerifyOne();
    } catch (const std::exception& e) {
      std::cerr << "bogie-drift-server: the verifier failed: " << e.what() << "\n";
    }
    std::unique_lock lock(mutex_);
    if (!woken_) wake_.wait_for(lock, kQueueLook, [this] { return woken_ || stopping_; });
  }
}

void VerifierWorker::VerifyOne() {
  while (const std::optional<Submission> s = storage_.ClaimSubmission()) {
    std::string file = scratchFolder_ + "/submission-XXXXXX";
    const int fd = ::mkstemp(file.data());
    VerifyOutcome outcome{false, "verifier_failed", "the verifier could not keep the replay to check it"};
    if (fd >= 0) {
      ::close(fd);
      std::string error;
      if (host::WriteFileAtomically(file, s->replay, error))
        outcome = VerifyReplayFile(gameBinary_, file, LimitsForReplay(s->replay.size()));
      ::unlink(file.c_str());
    }
    storage_.FinishSubmission(s->id, outcome.verified, outcome.code, outcome.message, NowMs());
    std::lock_guard lock(mutex_);
    if (stopping_) return;
  }
}

}  // namespace server
