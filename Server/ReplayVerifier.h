#pragma once
// Plays a replay again with the game's own headless build, in a child process held to limits, so
// that a replay that crashes, hangs or floods the verifier fails only its own submission.

#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

#if defined(__SANITIZE_ADDRESS__)
// The game built with the address sanitizer maps terabytes of shadow memory at its start, so no
// cap on the address space leaves it room to run: such a build checks without one.
inline constexpr int64_t kVerifyMemoryMb = 0;
#else
inline constexpr int64_t kVerifyMemoryMb = 1024;
#endif

/// What one check may take.
struct VerifyLimits {
  double seconds = 10;              ///< the game's --verify-time-limit; CPU time and the wall clock a little more
  int64_t memoryMb = kVerifyMemoryMb;  ///< the game's --verify-memory-limit (0: none)
  size_t mostOutputBytes = 64 * 1024;  ///< output past this ends the check
};

/// How a check ended: verified, or refused with a stable code and a message.
struct VerifyOutcome {
  bool verified = false;
  std::string code;
  std::string message;
};

/// The limits of a check of a replay of `bytes` bytes: ten seconds and 10 us a byte (a frame takes
/// one byte or more and verifies in a few microseconds).
VerifyLimits LimitsForReplay(size_t bytes);

/// Runs `gameBinary --headless --replay FILE --verify` with the limits on `replayFile`.
VerifyOutcome VerifyReplayFile(const std::string& gameBinary, const std::string& replayFile, const VerifyLimits& limits);

}  // namespace server
