#pragma once

#include <cstdint>
#include <vector>

// Durations in whole microseconds, counted in one bucket per microsecond up to a limit and
// one overflow bucket beyond it: adding is a single increment, so the server can time every
// message it relays.
class LatencyHistogram {
 public:
  explicit LatencyHistogram(uint32_t limitMicros = 100000) : buckets_(limitMicros + 1, 0) {}

  void Add(double seconds);
  uint64_t count() const { return count_; }
  // The smallest duration in seconds that `fraction` (0..1) of the samples do not exceed;
  // the limit when the answer lies in the overflow bucket, 0 with no samples.
  double Percentile(double fraction) const;
  void Merge(const LatencyHistogram& other);
  void Clear();

 private:
  std::vector<uint64_t> buckets_;
  uint64_t count_ = 0;
};
