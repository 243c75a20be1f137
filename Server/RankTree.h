#pragma once
// A Fenwick tree of counts over every possible time in milliseconds, stored one node a row, so a
// board answers "how many entries are better than this time" by reading at most 31 rows, however
// many entries it has (a COUNT over the entries would read every better one).

#include <cstdint>
#include <vector>

namespace server {

/// Times run from 0 to kLongestMs; the tree's positions from 1 to kRankSlots, the longest time first.
inline constexpr int64_t kRankSlots = int64_t{1} << 31;
inline constexpr int64_t kLongestMs = kRankSlots - 1;

/// The tree position of a time: longer times come first, so a prefix counts the better ones.
inline int64_t RankSlot(int64_t ms) { return kRankSlots - ms; }

/// The nodes an entry at `slot` adds itself to.
inline std::vector<int64_t> NodesToUpdate(int64_t slot) {
  std::vector<int64_t> nodes;
  for (int64_t i = slot; i <= kRankSlots; i += i & -i) nodes.push_back(i);
  return nodes;
}

/// The nodes whose counts add up to the entries at slots 1 to `slot`.
inline std::vector<int64_t> NodesOfPrefix(int64_t slot) {
  std::vector<int64_t> nodes;
  for (int64_t i = slot; i > 0; i -= i & -i) nodes.push_back(i);
  return nodes;
}

}  // namespace server
