#pragma once

#include <cstdint>

// The three kinds of ad the game shows.
enum class AdFormat : uint8_t { Banner, Interstitial, RewardedVideo };

// Names one ad made by the ad service; 0 names none. A handle outlives its ad safely: once
// the ad is destroyed the service treats the handle as naming nothing.
struct AdHandle {
  uint32_t id = 0;

  explicit operator bool() const { return id != 0; }
  friend bool operator==(AdHandle a, AdHandle b) { return a.id == b.id; }
};
