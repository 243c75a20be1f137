#pragma once
// A token bucket per key (an address, a player): each request takes a token, tokens come back at
// a steady rate up to a burst, so a client may go fast for a moment but not for long.

#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
 public:
  /// `perSecond` tokens come back a second, up to `burst`.
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  /// Takes a token of `key` at `now` (seconds of a steady clock): false when it has none left.
  bool Take(const std::string& key, double now);
  /// Seconds until `key` has a token again (0 when it has one).
  double SecondsUntilNext(const std::string& key, double now);

 private:
  struct Bucket {
    double tokens = 0;
    double at = 0;
  };
  Bucket& Refilled(const std::string& key, double now);

  const double perSecond_;
  const double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
