// The master bus limiter: nothing past the ceiling gets out however loud the sum, a quiet
// mix goes through untouched, and after a burst the level comes back within the release.
#include "platform/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 48000;

// A stereo sine of `frames` frames at `amplitude` (full scale is 1).
std::vector<float> Sine(int frames, float amplitude, float hz = 440.0f) {
  std::vector<float> s(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    float v = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / kRate);
    s[2 * i] = v;
    s[2 * i + 1] = -v;
  }
  return s;
}

float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(Limiter, NoPeakPassesTheCeilingAndAQuietMixIsLeftAlone) {
  for (float amplitude : {1.5f, 4.0f, 30.0f}) {
    Limiter limiter(kRate);
    std::vector<float> loud = Sine(kRate / 4, amplitude);
    limiter.Process(loud.data(), kRate / 4);
    EXPECT_LE(Peak(loud), 0.98f + 1e-6f) << amplitude;
    EXPECT_GT(Peak(loud), 0.9f) << "turned down to the ceiling, not far below it";
  }
  Limiter limiter(kRate);
  std::vector<float> quiet = Sine(kRate / 4, 0.5f);
  std::vector<float> copy = quiet;
  limiter.Process(quiet.data(), kRate / 4);
  EXPECT_EQ(quiet, copy);
}

TEST(Limiter, TheLevelComesBackAfterABurst) {
  Limiter limiter(kRate, 0.98f, 0.12f);
  std::vector<float> burst = Sine(kRate / 10, 4.0f);
  limiter.Process(burst.data(), kRate / 10);
  EXPECT_LT(limiter.gain(), 0.3f);
  std::vector<float> after = Sine(kRate / 20, 0.5f);
  limiter.Process(after.data(), kRate / 20);
  EXPECT_LT(limiter.gain(), 0.9f) << "no jump back up: it recovers gradually";
  std::vector<float> later = Sine(kRate, 0.5f);
  limiter.Process(later.data(), kRate);
  EXPECT_GT(limiter.gain(), 0.99f);
}

}  // namespace
