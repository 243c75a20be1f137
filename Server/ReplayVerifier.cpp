#include "Server/ReplayVerifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "Host/Core/Quoted.h"

namespace server {

namespace {

// The wall clock a check may take beyond its time limit (the game's start and end), before it is killed.
constexpr double kWallLeewaySeconds = 5;
// Of the child's output, the message keeps the end, which says how the check ended.
constexpr size_t kMessageBytes = 400;

std::string Tail(const std::string& output) {
  std::string tail = output.size() > kMessageBytes ? output.substr(output.size() - kMessageBytes) : output;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == ' ')) tail.pop_back();
  return host::Printable(tail);
}

std::string Number(double value) {
  std::string text = std::to_string(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

VerifyLimits LimitsForReplay(size_t bytes) {
  VerifyLimits limits;
  limits.seconds = 10 + 1e-5 * static_cast<double>(bytes);
  return limits;
}

VerifyOutcome VerifyReplayFile(const std::string& gameBinary, const std::string& replayFile, const VerifyLimits& limits) {
  std::vector<std::string> args = {gameBinary, "--headless", "--replay", replayFile, "--verify",
                                   "--verify-time-limit", Number(limits.seconds)};
  if (limits.memoryMb > 0) {
    args.push_back("--verify-memory-limit");
    args.push_back(std::to_string(limits.memoryMb));
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const rlim_t cpuSeconds = static_cast<rlim_t>(std::ceil(limits.seconds)) + 1;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return {false, "verifier_failed", "the verifier could not start"};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipe[0]);
    ::close(pipe[1]);
    return {false, "verifier_failed", "the verifier could not start"};
  }
  if (child == 0) {
    // Only what is safe between fork and exec in a process of many threads.
    // SIGXCPU at the soft limit; the hard one, a second later, kills a child that ignores it.
    const rlimit cpu{cpuSeconds, cpuSeconds + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    const int none = ::open("/dev/null", O_RDONLY);
    ::dup2(none, 0);
    ::dup2(pipe[1], 1);
    ::dup2(pipe[1], 2);
    // Nothing of the server's reaches the game: no client's socket, nor the listening one, which
    // a check outliving a killed server would hold and keep its restart from binding.
    ::close_range(3, ~0U, 0);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe[1]);
  std::string output;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(limits.seconds + kWallLeewaySeconds);
  std::string killedFor;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      killedFor = "verify_timeout";
      break;
    }
    pollfd p{.fd = pipe[0], .events = POLLIN, .revents = 0};
    if (::poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 1000))) <= 0) continue;
    char block[4096];
    const ssize_t n = ::read(pipe[0], block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(block, static_cast<size_t>(n));
    if (output.size() > limits.mostOutputBytes) {
      killedFor = "verify_output";
      break;
    }
  }
  if (!killedFor.empty()) ::kill(child, SIGKILL);
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (killedFor == "verify_timeout")
    return {false, killedFor, "the check did not end within " + Number(limits.seconds + kWallLeewaySeconds) + " s"};
  if (killedFor == "verify_output")
    return {false, killedFor, "the check wrote over " + std::to_string(limits.mostOutputBytes) + " bytes"};
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU)
      return {false, "verify_timeout", "the check used over " + std::to_string(cpuSeconds) + " s of CPU time"};
    return {false, "verifier_crashed", std::string("the check ended by signal ") + strsignal(signal)};
  }
  switch (WEXITSTATUS(status)) {
    case 0: return {true, "", ""};
    case 1: return {false, "replay_mismatch", "the replay does not end as it says: " + Tail(output)};
    case 2: return {false, "bad_replay", Tail(output)};
    case 3: return {false, "verify_timeout", Tail(output)};
    case 4: return {false, "verify_memory", Tail(output)};
    default:
      return {false, "verifier_crashed", "the check exited " + std::to_string(WEXITSTATUS(status)) + ": " + Tail(output)};
  }
}

}  // namespace server
