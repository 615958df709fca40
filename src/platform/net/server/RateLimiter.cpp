/*
 * Spends and refills a token balance that stays at or below burst_ after each refill or gift.
 */
#include "platform/net/server/RateLimiter.h"

#include <algorithm>

void RateLimiter::Refill(double now) {
  // The first call only starts the clock, since last_ begins at -1. At rate 10, half a second adds
  // 5 tokens.
  if (last_ >= 0.0 && now > last_) tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
  last_ = std::max(last_, now);
}

bool RateLimiter::Take(double cost) {
  if (tokens_ < cost) return false;
  tokens_ -= cost;
  return true;
}

void RateLimiter::Give(double amount) { tokens_ = std::min(burst_, tokens_ + amount); }
