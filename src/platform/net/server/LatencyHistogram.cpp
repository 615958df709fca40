/*
 * Counts durations by microsecond and answers percentiles by walking the counts upwards, so adding
 * is cheap and reading costs a pass over the buckets.
 */
#include "platform/net/server/LatencyHistogram.h"

#include <algorithm>
#include <cmath>

void LatencyHistogram::Add(double seconds) {
  double micros = std::max(0.0, seconds * 1e6);
  // Compared before the cast, so a huge duration lands in the overflow bucket instead of
  // overflowing the integer. 12.7 microseconds go to bucket 12.
  size_t index = micros >= static_cast<double>(buckets_.size() - 1) ? buckets_.size() - 1
                                                                      : static_cast<size_t>(micros);
  ++buckets_[index];
  ++count_;
}

double LatencyHistogram::Percentile(double fraction) const {
  if (count_ == 0) return 0.0;
  // The rank of the sample sought: half of 5 samples is 2.5, so the third.
  auto wanted = static_cast<uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(count_)));
  wanted = std::max<uint64_t>(wanted, 1);
  uint64_t seen = 0;
  for (size_t i = 0; i < buckets_.size(); ++i) {
    seen += buckets_[i];
    // A sample in bucket i took at most i + 1 microseconds.
    if (seen >= wanted) return static_cast<double>(std::min(i + 1, buckets_.size() - 1)) * 1e-6;
  }
  return static_cast<double>(buckets_.size() - 1) * 1e-6;
}

void LatencyHistogram::Clear() {
  std::fill(buckets_.begin(), buckets_.end(), 0);
  count_ = 0;
}

void LatencyHistogram::Merge(const LatencyHistogram& other) {
  size_t n = std::min(buckets_.size(), other.buckets_.size());
  for (size_t i = 0; i < n; ++i) buckets_[i] += other.buckets_[i];
  count_ += other.count_;
}
