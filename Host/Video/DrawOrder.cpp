/*
 * Sorts by counting: it numbers the distinct keys, counts the items of each, turns the counts into
 * starting places and deals the items out in their old order. The working vectors are members, so
 * their storage serves again on the next call.
 */
#include "Host/Video/DrawOrder.h"

#include <algorithm>

namespace host {

void DrawOrder::Sort(std::vector<Item>& items) {
  keys_.clear();
  bucket_.resize(items.size());
  // Items come in runs of one key (a grid's tiles, a row of alike sprites): the last bucket
  // is tried before the others.
  uint32_t last = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const uint64_t key = items[i].first;
    if (keys_.empty() || keys_[last] != key) {
      last = static_cast<uint32_t>(std::find(keys_.begin(), keys_.end(), key) - keys_.begin());
      if (last == keys_.size()) {
        if (keys_.size() == kMaxBuckets) {
          // Giving up midway is harmless, as items has not been changed yet.
          std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
          return;
        }
        keys_.push_back(key);
      }
    }
    bucket_[i] = last;
  }
  if (keys_.size() < 2) return;

  byKey_.resize(keys_.size());
  for (uint32_t k = 0; k < byKey_.size(); ++k) byKey_[k] = k;
  std::sort(byKey_.begin(), byKey_.end(), [&](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; });
  // Keys 7, 3, 7 give counts 2 and 1, then starts 1 and 0, so the result is 3, 7, 7.
  start_.assign(keys_.size(), 0);
  for (uint32_t b : bucket_) ++start_[b];
  uint32_t at = 0;
  for (uint32_t k : byKey_) {
    const uint32_t count = start_[k];
    start_[k] = at;
    at += count;
  }
  sorted_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) sorted_[start_[bucket_[i]]++] = items[i];
  items.swap(sorted_);
}

}  // namespace host
