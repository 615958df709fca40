#pragma once

// A token bucket: `rate` tokens a second up to `burst`. Each message spends tokens; when
// the bucket runs dry the message is refused.
class RateLimiter {
 public:
  RateLimiter(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}

  // Refills for the time since the last call. `now` is in seconds and never goes back.
  void Refill(double now);
  bool Take(double cost = 1.0);
  // Adds tokens, never beyond the burst.
  void Give(double amount);
  double tokens() const { return tokens_; }

 private:
  double rate_;
  double burst_;
  double tokens_;
  double last_ = -1.0;
};
