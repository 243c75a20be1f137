#include "Server/RateLimiter.h"

#include <algorithm>

namespace server {

namespace {
// Past this many keys the full buckets (those that would not limit anyone) are dropped, and if a
// flood of new keys leaves too many still, all: the limiter's memory stays bounded.
constexpr size_t kMostKeys = 100000;
}  // namespace

RateLimiter::Bucket& RateLimiter::Refilled(const std::string& key, double now) {
  if (buckets_.size() >= kMostKeys && !buckets_.count(key)) {
    std::erase_if(buckets_, [&](const auto& b) { return b.second.tokens + (now - b.second.at) * perSecond_ >= burst_; });
    if (buckets_.size() >= kMostKeys) buckets_.clear();
  }
  const auto [it, made] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  b.tokens = std::min(burst_, b.tokens + std::max(0.0, now - b.at) * perSecond_);
  b.at = now;
  return b;
}

bool RateLimiter::Take(const std::string& key, double now) {
  std::lock_guard lock(mutex_);
  Bucket& b = Refilled(key, now);
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

double RateLimiter::SecondsUntilNext(const std::string& key, double now) {
  std::lock_guard lock(mutex_);
  const Bucket& b = Refilled(key, now);
  return b.tokens >= 1 ? 0 : (1 - b.tokens) / perSecond_;
}

}  // namespace server
