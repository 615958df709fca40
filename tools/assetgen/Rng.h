#pragma once

#include <cstdint>
#include <string_view>

// A small seedable generator (splitmix64) with fixed arithmetic, so the same seed gives the same
// pictures and sounds on every machine and standard library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  // Seeds a generator from a base seed and a name, so each asset gets its own stream no matter
  // in which order, or on which thread, the assets are made.
  static Rng For(uint64_t seed, std::string_view name) {
    uint64_t h = 1469598103934665603ull ^ seed;
    for (char c : name) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    return Rng(h);
  }

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  float Float() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Float(); }
  // [lo, hi)
  int Int(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo)); }
  // [-1, 1)
  float Signed() { return Float() * 2.0f - 1.0f; }

 private:
  uint64_t state_;
};
