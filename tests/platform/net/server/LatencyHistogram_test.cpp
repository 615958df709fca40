/*
 * Checks percentiles against known samples, and the results when empty, over the limit and
 * cleared.
 */
#include <gtest/gtest.h>

#include "platform/net/server/LatencyHistogram.h"

namespace {

TEST(LatencyHistogram, PercentilesComeFromTheSamples) {
  LatencyHistogram h(1000);
  EXPECT_EQ(h.Percentile(0.5), 0.0);
  // Samples run from 0.5 to 99.5 microseconds; the 50th, 49.5, is reported as 50.
  for (int i = 1; i <= 100; ++i) h.Add(i * 1e-6 - 0.5e-6);
  EXPECT_DOUBLE_EQ(h.Percentile(0.5), 50e-6);
  EXPECT_DOUBLE_EQ(h.Percentile(0.99), 99e-6);
  h.Add(1.0);  // beyond the limit
  EXPECT_DOUBLE_EQ(h.Percentile(1.0), 1000e-6);
  h.Clear();
  EXPECT_EQ(h.Percentile(0.5), 0.0);
  h.Add(7.5e-6);
  EXPECT_DOUBLE_EQ(h.Percentile(0.99), 8e-6);
}

}  // namespace
