#include <cmath>

#include <gtest/gtest.h>

#include "platform/net/client/SnapshotInterpolator.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// A remote airplane flying at constant speed, sending 20 updates a second that arrive with
// up to 15 ms of jitter, drawn at 60 frames a second: it never moves backwards, never jumps,
// and stays a steady distance behind.
TEST(SnapshotInterpolator, MovesSmoothlyThroughJitteredUpdates) {
  const double speed = 4.0, interval = 0.05, delay = 0.1;
  SnapshotInterpolator interp;
  interp.SetTiming(interval, delay);
  uint32_t seed = 12345;
  auto jitter = [&] {
    seed = seed * 1664525u + 1013904223u;
    return (static_cast<double>(seed >> 8) / 16777216.0 - 0.5) * 0.03;
  };
  double nextSend = 0.0, nextArrival = 0.0 + 0.02;
  double sentAt = 0.0;
  float previous = -1.0f;
  float largestStep = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    double now = frame / 60.0;
    while (nextArrival <= now) {
      interp.Add(nextArrival, glm::vec3(static_cast<float>(speed * sentAt), 0, 0), kIdentity, false, {});
      nextSend += interval;
      sentAt = nextSend;
      nextArrival = nextSend + 0.02 + jitter();
    }
    SnapshotInterpolator::State s;
    if (!interp.Sample(now, s)) continue;
    if (now > 0.5) {
      ASSERT_GE(s.position.x, previous - 1e-5f) << "frame " << frame;
      largestStep = std::max(largestStep, s.position.x - previous);
      double behind = speed * now - s.position.x;
      EXPECT_GT(behind, speed * 0.02);
      EXPECT_LT(behind, speed * (delay + interval + 0.05));
    }
    previous = s.position.x;
  }
  EXPECT_LT(largestStep, 2.5f * static_cast<float>(speed / 60.0));
}

TEST(SnapshotInterpolator, WaitsInPlaceAfterAStillSpellAndFliesOnWithAVelocity) {
  SnapshotInterpolator interp;
  interp.SetTiming(0.05, 0.1);
  SnapshotInterpolator::State s;
  interp.Add(0.0, glm::vec3(0.0f), kIdentity, false, {});
  // Nothing for two seconds, then it moves on: it must not creep over the gap.
  interp.Add(2.0, glm::vec3(1, 0, 0), kIdentity, false, {});
  ASSERT_TRUE(interp.Sample(2.0, s));
  EXPECT_EQ(s.position.x, 0.0f);
  ASSERT_TRUE(interp.Sample(2.1, s));
  EXPECT_EQ(s.position.x, 1.0f);

  // A bullet: one update with its velocity, then it flies by itself.
  interp.Add(3.0, glm::vec3(5, 0, 0), kIdentity, true, {10.0f, 0.0f});
  ASSERT_TRUE(interp.Sample(3.5, s));
  EXPECT_NEAR(s.position.x, 10.0f, 1e-4f);
  interp.Add(3.6, glm::vec3(11, 1, 0), kIdentity, false, {});  // keeps the velocity
  ASSERT_TRUE(interp.Sample(3.7, s));
  EXPECT_NEAR(s.position.x, 12.0f, 1e-4f);
}

}  // namespace
