#pragma once
// Puts a frame's renderers in drawing order: by key, and those of equal keys in the order they
// were taken. A frame has few distinct keys (a sorting layer, an order and a depth for each
// background layer), so the items are dealt into one bucket per key, which costs a pass instead
// of the comparisons of a merge sort; frames with many keys are merge sorted.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace host {

class Renderer;

class DrawOrder {
 public:
  using Item = std::pair<uint64_t, Renderer*>;

  /// Sorts `items` by key, stable.
  void Sort(std::vector<Item>& items);

  /// Distinct keys dealt into buckets; beyond them a frame is merge sorted.
  static constexpr size_t kMaxBuckets = 64;

 private:
  std::vector<uint64_t> keys_;    // distinct keys, in the order first met
  std::vector<uint32_t> bucket_;  // each item's index in keys_
  std::vector<uint32_t> start_;   // each key's first place in the sorted items
  std::vector<uint32_t> byKey_;   // indices into keys_, in key order
  std::vector<Item> sorted_;
};

}  // namespace host
