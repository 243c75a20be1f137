// The frame's drawing order: by key, items of one key in the order they were taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "Host/Video/DrawOrder.h"

namespace {

using Item = host::DrawOrder::Item;

// Items tell their place of arrival by their renderer pointer, which is never followed.
std::vector<Item> Arrivals(const std::vector<uint64_t>& keys) {
  std::vector<Item> items;
  for (size_t i = 0; i < keys.size(); ++i) items.emplace_back(keys[i], reinterpret_cast<host::Renderer*>(i + 1));
  return items;
}

TEST(DrawOrder, SortsByKeyAndKeepsArrivalsOfOneKeyInOrder) {
  std::mt19937_64 random(11);
  const auto drawn = [&](size_t count, uint64_t distinct, size_t run) {
    std::vector<uint64_t> keys;
    while (keys.size() < count) {
      // Keys spread over the whole range, as a sorting layer in the top bits makes them.
      const uint64_t key = (random() % distinct) * 0x9E3779B97F4A7C15ull;
      keys.insert(keys.end(), std::min(run, count - keys.size()), key);
    }
    return keys;
  };
  struct Case {
    const char* what;
    std::vector<uint64_t> keys;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"one", {7}},
      {"one key", std::vector<uint64_t>(50, 3)},
      {"falling keys", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"extremes", {~0ull, 0, ~0ull, 1ull << 63, 0}},
      {"a background's runs", drawn(500, 6, 40)},
      {"alike sprites interleaved", drawn(900, 5, 1)},
      {"as many keys as buckets", drawn(700, host::DrawOrder::kMaxBuckets, 3)},
      {"more keys than buckets", drawn(700, 3 * host::DrawOrder::kMaxBuckets, 2)},
  };
  host::DrawOrder order;
  for (int pass = 0; pass < 2; ++pass)  // the buffers kept from one frame serve the next
    for (const Case& c : cases) {
      std::vector<Item> items = Arrivals(c.keys), expected = items;
      std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
      order.Sort(items);
      EXPECT_EQ(items, expected) << c.what;
    }
}

}  // namespace
