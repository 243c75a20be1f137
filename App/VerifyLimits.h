#pragma once
// The limits a verifier may set on the check of a replay it was sent (--verify-time-limit,
// --verify-memory-limit): each ends the check with its own message and exit code.

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>

/// Exit code of a check that had not ended when its time limit ran out.
inline constexpr int kVerifyOutOfTime = 3;
/// Exit code of a check that needed more memory than its limit.
inline constexpr int kVerifyOutOfMemory = 4;

/// Caps this process's address space at `megabytes` (RLIMIT_AS, never above a cap already set)
/// for the check of `file`: an allocation that fails from then on, on any thread, ends the process
/// at once with OutOfMemoryMessage and kVerifyOutOfMemory. False, saying why in `error`, when the
/// system refuses.
bool CapMemory(int64_t megabytes, const std::string& file, std::string& error);

/// True for what running out of memory throws: a failed allocation, or a thread that got no stack.
bool OutOfMemory(const std::exception& e);

/// "FILE: the check did not end within its time limit of S s".
std::string OutOfTimeMessage(const std::string& file, double seconds);
/// "FILE: the check needs more than its memory limit of N MB".
std::string OutOfMemoryMessage(const std::string& file, int64_t megabytes);
