/*
 * Checks the bounds of Random::Range for integers and floats, and that a seed fixes the sequence.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/engine/Random.h"

namespace {

TEST(Random, RangesAndSeeding) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    int n = Random::Range(0, 4);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 4);  // integer ranges exclude the maximum
    seen.insert(n);
    float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  // After 20,000 draws each of 0 to 3 has practically surely come up.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);  // a float range includes its ends
  float swapped = Random::Range(2.0f, 1.0f);
  EXPECT_TRUE(swapped >= 1.0f && swapped <= 2.0f);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(99);
  int a = Random::Range(0, 1000000);
  // Seeding again with 99 restarts the sequence, so the same first draw returns.
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
