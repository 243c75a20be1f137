#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace host {

/// A fixed ring for one producer thread and one consumer thread. Neither side ever waits for the
/// other or allocates, which is what the audio callback needs from its hand-off.
template <typename T, size_t Capacity>
class SpscQueue {
  static_assert(std::is_trivially_copyable_v<T>, "queued items are copied bytewise");
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity is a power of two");

 public:
  /// Adds `item` unless the ring is full (producer only); false when full.
  bool TryPush(const T& item) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == Capacity) {
      return false;
    }
    items_[tail & (Capacity - 1)] = item;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  /// Takes the oldest item into `item` (consumer only); false when empty.
  bool TryPop(T& item) {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) {
      return false;
    }
    item = items_[head & (Capacity - 1)];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, Capacity> items_{};
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace host
