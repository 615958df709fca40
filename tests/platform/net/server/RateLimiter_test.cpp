/*
 * Checks that a token bucket starts full, refuses when empty and refills with time.
 */
#include <gtest/gtest.h>

#include "platform/net/server/RateLimiter.h"

namespace {

TEST(RateLimiter, RefusesWhenDryAndRefillsAtItsRate) {
  RateLimiter limiter(10.0, 5.0);
  limiter.Refill(0.0);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(limiter.Take());
  EXPECT_FALSE(limiter.Take());
  limiter.Refill(0.25);  // 2.5 tokens
  EXPECT_TRUE(limiter.Take());
  EXPECT_TRUE(limiter.Take());
  EXPECT_FALSE(limiter.Take());
  // Nearly 1000 tokens would accrue here, but the bucket holds five.
  limiter.Refill(100.0);
  EXPECT_DOUBLE_EQ(limiter.tokens(), 5.0);
}

}  // namespace
