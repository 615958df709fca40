#include <cmath>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include "platform/net/client/LinkConditioner.h"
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

// A remote airplane circling at 6 units a second (radius 3), sending 20 stamped updates a
// second through a link, drawn at 60 frames a second a little out of phase. On a circle,
// going backwards and leaving the path are plain to measure.
struct CircleFlight {
  float largestStep = 0.0f;
  float pathStep = 0.0f;
  float mostBackward = 0.0f;  // radians of the circle
  float farthestOff = 0.0f;   // units from the circle
};

CircleFlight FlyCircle(const LinkConditions& link, double seconds = 30.0) {
  const float radius = 3.0f, turnRate = 2.0f;
  auto at = [&](double t) {
    auto a = static_cast<float>(turnRate * t);
    return glm::vec3(radius * std::cos(a), radius * std::sin(a), 0.0f);
  };
  LinkConditioner down(link);
  SnapshotInterpolator copy;
  copy.SetTiming(0.05, 0.1);
  CircleFlight f;
  std::optional<glm::vec3> last;
  float lastAngle = 0.0f;
  int sent = 0;
  for (double now = 0.004; now < seconds; now += 1.0 / 60.0) {
    for (; sent * 0.05 + 0.02 <= now; ++sent) {
      double t = sent * 0.05;
      down.Push(t + 0.02, protocol::kPositionChannel, false, reinterpret_cast<const uint8_t*>(&t), sizeof t);
    }
    LinkConditioner::Packet p;
    while (down.Pop(now, p)) {
      double t = 0.0;
      std::memcpy(&t, p.bytes.data(), sizeof t);
      copy.Add(now, at(t), kIdentity, false, {}, t + 500.0);
    }
    SnapshotInterpolator::State s;
    if (!copy.Sample(now, s)) continue;
    float angle = std::atan2(s.position.y, s.position.x);
    if (last && now > 1.0) {
      f.largestStep = std::max(f.largestStep, glm::length(s.position - *last));
      f.pathStep = std::max(f.pathStep, glm::length(at(now) - at(now - 1.0 / 60.0)));
      float turned = std::remainder(angle - lastAngle, 2.0f * 3.14159265f);
      f.mostBackward = std::max(f.mostBackward, -turned);
      f.farthestOff = std::max(f.farthestOff, std::fabs(glm::length(s.position) - radius));
    }
    last = s.position;
    lastAngle = angle;
  }
  return f;
}

// The figure that matters to players: a remote airplane on a link with 150 ms of jitter and
// 5 % loss moves as smoothly as on a clean one. Before the updates were placed on the owner's
// clock, the jitter alone doubled the largest step, and each lost update quadrupled it.
TEST(SnapshotInterpolator, RemoteAirplanesStaySmoothOnBadLinks) {
  struct Case {
    const char* name;
    double jitter;
    double loss;
  };
  for (const Case& c : {Case{"clean", 0.0, 0.0}, Case{"jitter", 0.15, 0.0}, Case{"loss", 0.0, 0.05},
                        Case{"jitter and loss", 0.15, 0.05}}) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      LinkConditions link;
      link.lagSeconds = 0.03;
      link.jitterSeconds = c.jitter;
      link.lossFraction = c.loss;
      link.seed = seed;
      CircleFlight f = FlyCircle(link);
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      EXPECT_LT(f.largestStep, 1.3f * f.pathStep);
      EXPECT_LT(f.mostBackward, 1e-3f) << "the copy went back along its path";
      EXPECT_LT(f.farthestOff, 0.15f);
    }
  }
}

TEST(SnapshotInterpolator, DelayFollowsTheLinkBothWays) {
  SnapshotInterpolator copy;
  copy.SetTiming(0.05, 0.1);
  LinkConditions jittery;
  jittery.jitterSeconds = 0.15;
  LinkConditioner link(jittery);
  SnapshotInterpolator::State s;
  double t = 0.0;
  int number = 0;
  auto send = [&](double seconds, bool jitter, bool lossy = false) {
    for (double end = t + seconds; t < end; t += 0.05) {
      if (lossy && ++number % 10 == 0) continue;
      double arrival = t + 0.03;
      if (jitter) {
        link.Push(t, 1, false, nullptr, 0);
        LinkConditioner::Packet p;
        while (!link.Pop(arrival, p)) arrival += 0.001;
      }
      copy.Add(arrival, glm::vec3(static_cast<float>(t), 0, 0), kIdentity, false, {}, t);
      copy.Sample(arrival, s);
    }
  };
  send(3.0, false);
  EXPECT_NEAR(copy.delay(), 0.1, 0.011);
  double clean = copy.delay();
  send(3.0, false, true);
  EXPECT_GT(copy.delay(), clean + 0.005) << "a lossy link keeps room to interpolate across a lost update";
  send(3.0, true);
  EXPECT_GT(copy.delay(), 0.15) << "a jittery link needs a deeper buffer";
  EXPECT_LE(copy.delay(), 0.5);
  send(4.0, false);
  EXPECT_NEAR(copy.delay(), 0.1, 0.011) << "and a link that calms down gets its latency back";
}

// Updates stop for 0.6 s while the owner flies straight on at 4 units a second. The copy
// flies on for a bounded time, then waits; when updates come back it catches up without
// ever moving backwards or snapping.
TEST(SnapshotInterpolator, GuessesThroughAGapForABoundedTimeAndNeverSnaps) {
  const float speed = 4.0f;
  SnapshotInterpolator copy;
  copy.SetTiming(0.05, 0.1);
  copy.SetMaxExtrapolation(0.15);
  SnapshotInterpolator::State s;
  float previous = -1.0f, largestStep = 0.0f, lastReceived = 0.0f;
  int sent = 0;
  for (double now = 0.0; now < 5.0; now += 1.0 / 60.0) {
    for (; sent * 0.05 + 0.03 <= now; ++sent) {
      double t = sent * 0.05;
      if (t >= 2.0 && t < 2.6) continue;
      lastReceived = speed * static_cast<float>(t);
      copy.Add(now, glm::vec3(lastReceived, 0, 0), kIdentity, false, {}, t);
    }
    if (!copy.Sample(now, s)) continue;
    float x = s.position.x;
    if (now > 0.5) {
      ASSERT_GE(x, previous - 1e-5f) << "at " << now;
      largestStep = std::max(largestStep, x - previous);
      EXPECT_LE(x, lastReceived + speed * 0.15f + 1e-3f) << "guessed too far at " << now;
    }
    previous = x;
  }
  // The catch-up is spread out: snapping would cover the 1.8 units it fell behind at once.
  EXPECT_LT(largestStep, 0.35f);
  EXPECT_NEAR(previous, speed * (5.0f - 0.03f - 0.15f), 0.25f) << "back to running a steady delay behind";
}

TEST(SnapshotInterpolator, ARespawnIsACutNotASlide) {
  SnapshotInterpolator copy;
  copy.SetTiming(0.05, 0.1);
  copy.SetTeleportDistance(3.0f);
  SnapshotInterpolator::State s;
  int sent = 0;
  for (double now = 0.0; now < 2.0; now += 1.0 / 60.0) {
    for (; sent * 0.05 + 0.03 <= now; ++sent) {
      double t = sent * 0.05;
      // Flying slowly near the origin; killed and placed at a spawn point at t = 1.
      float x = t < 1.0 ? static_cast<float>(t) : 20.0f + static_cast<float>(t - 1.0);
      copy.Add(now, glm::vec3(x, 0, 0), kIdentity, false, {}, t);
    }
    if (!copy.Sample(now, s)) continue;
    EXPECT_TRUE(s.position.x < 1.2f || s.position.x >= 20.0f) << s.position.x << " at " << now;
  }
  EXPECT_GT(s.position.x, 20.5f);
}

}  // namespace
