#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Coins and scores are sums of configured rewards; a sum past the range of an int stops at
// its end instead of wrapping to the other sign. `amount` is wide so that a reward computed
// from a huge configured value (2 × worth + 2) cannot wrap before it is added.
inline int SaturatingAdd(int total, int64_t amount) {
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  // No amount beyond the width of the int range changes the result; clamping it first keeps
  // the wide sum itself from overflowing.
  int64_t sum = total + std::clamp(amount, kMin - kMax, kMax - kMin);
  return static_cast<int>(std::clamp(sum, kMin, kMax));
}
