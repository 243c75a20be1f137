// The random source's draws and their repeatability.

#include <gtest/gtest.h>

#include "Host/Core/Random.h"

namespace {

TEST(Random, DrawsStayInTheirRangesAndRepeatWithTheSeed) {
  host::Random a(42), b(42), c(43);
  int differs = 0;
  int below = 0;
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 20000; ++i) {
    const float v = a.Value();
    EXPECT_EQ(v, b.Value());
    differs += v != c.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    below += v <= 0.5f;
    // The range is half open: 3 is excluded, so five values remain and adding 2 maps them to slots
    // 0 to 4 of seen.
    const int r = a.Range(-2, 3);
    ASSERT_GE(r, -2);
    ASSERT_LT(r, 3);
    ++seen[static_cast<size_t>(r + 2)];
    // These draws are thrown away, but they keep b and c at the same point of their sequences as a
    // for the next Value.
    b.Range(-2, 3);
    c.Range(-2, 3);
  }
  EXPECT_GT(differs, 19000);
  EXPECT_NEAR(below, 10000, 400);
  for (int n : seen) EXPECT_NEAR(n, 4000, 300);
  // An empty range gives its lower bound.
  EXPECT_EQ(a.Range(7, 7), 7);
  EXPECT_EQ(a.Range(7, 2), 7);
}

}  // namespace
