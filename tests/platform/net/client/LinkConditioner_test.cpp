/*
 * Drives a LinkConditioner on a simulated clock and checks whether, when and in what order packets
 * come out. SendThrough pushes numbered packets on a reliable and a position channel, polls at
 * each millisecond step and returns the deliveries. On picks out one channel, and the tests
 * compare its numbers and delays. The clock is a plain variable, so 200 simulated seconds need no
 * real waiting.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/client/LinkConditioner.h"

namespace {

constexpr uint8_t kReliable = protocol::kReliableChannel;
constexpr uint8_t kPositions = protocol::kPositionChannel;

struct Delivery {
  uint8_t channel;
  int number;  // the order it was sent in, per channel
  double sentAt;
  double arrivedAt;
};

// Sends `count` packets on each channel, one every 50 ms, and collects them as a receiver
// polling every millisecond would.
std::vector<Delivery> SendThrough(const LinkConditions& link, int count) {
  LinkConditioner conditioner(link);
  std::vector<Delivery> out;
  std::vector<double> sentAt;
  double now = 0.0;
  int sent = 0;
  auto drain = [&] {
    LinkConditioner::Packet p;
    while (conditioner.Pop(now, p)) {
      EXPECT_GE(now, p.due);
      // The number travels low byte first: 300 is sent as 44 and 1 and read back as 44 + 256. Two
      // bytes hold numbers up to 65535.
      int number = p.bytes[0] | (p.bytes[1] << 8);
      out.push_back({p.channel, number, sentAt[number], now});
    }
  };
  // Runs on past the last send until nothing is in flight; otherwise packets still waiting would
  // look lost.
  for (; sent < count || conditioner.inFlight() > 0; now += 0.001) {
    if (sent < count && now >= sent * 0.05) {
      uint8_t bytes[2] = {static_cast<uint8_t>(sent & 0xff), static_cast<uint8_t>(sent >> 8)};
      sentAt.push_back(now);
      conditioner.Push(now, kReliable, true, bytes, 2);
      conditioner.Push(now, kPositions, false, bytes, 2);
      ++sent;
    }
    drain();
    if (now > 1000.0) break;
  }
  return out;
}

std::vector<Delivery> On(const std::vector<Delivery>& all, uint8_t channel) {
  std::vector<Delivery> out;
  for (const Delivery& d : all)
    if (d.channel == channel) out.push_back(d);
  return out;
}

TEST(LinkConditioner, DelaysEveryPacketAndKeepsEachChannelInOrder) {
  LinkConditions link;
  link.lagSeconds = 0.08;
  link.jitterSeconds = 0.15;
  link.seed = 7;
  std::vector<Delivery> all = SendThrough(link, 2000);
  for (uint8_t channel : {kReliable, kPositions}) {
    std::vector<Delivery> got = On(all, channel);
    ASSERT_EQ(got.size(), 2000u) << "nothing is lost without loss";
    double longest = 0.0;
    for (size_t i = 0; i < got.size(); ++i) {
      // Packets leave 50 ms apart but jitter reaches 150 ms. With the full jitter packet 0 is due
      // at 230 ms, while packet 1 without any would be due at 130 ms, so it has to wait behind
      // packet 0.
      EXPECT_EQ(got[i].number, static_cast<int>(i)) << "jitter must bunch packets, not swap them";
      double delay = got[i].arrivedAt - got[i].sentAt;
      EXPECT_GE(delay, link.lagSeconds);
      longest = std::max(longest, delay);
    }
    // The jitter is really there: some packets wait most of it.
    EXPECT_GT(longest, link.lagSeconds + 0.8 * link.jitterSeconds);
  }
}

TEST(LinkConditioner, LosesOnlyPositionsAndHoldsReliablePacketsForAResend) {
  LinkConditions link;
  link.lagSeconds = 0.05;
  link.lossFraction = 0.05;
  link.seed = 11;
  std::vector<Delivery> all = SendThrough(link, 4000);
  std::vector<Delivery> positions = On(all, kPositions);
  std::vector<Delivery> reliable = On(all, kReliable);
  double lostShare = 1.0 - static_cast<double>(positions.size()) / 4000.0;
  EXPECT_NEAR(lostShare, 0.05, 0.015);
  ASSERT_EQ(reliable.size(), 4000u);
  int resent = 0;
  for (size_t i = 0; i < reliable.size(); ++i) {
    EXPECT_EQ(reliable[i].number, static_cast<int>(i));
    // A resend comes a round trip late (here 100 ms, no jitter).
    resent += reliable[i].arrivedAt - reliable[i].sentAt >= link.lagSeconds + 0.1;
  }
  EXPECT_NEAR(resent / 4000.0, 0.05, 0.015);

  // Everything lost: positions never arrive, reliable packets still do.
  link.lossFraction = 1.0;
  // A resend cannot face the same chance of loss as the first send: at 1.0 it would never get
  // through, and the loop would run to its 1000 s stop.
  all = SendThrough(link, 50);
  EXPECT_TRUE(On(all, kPositions).empty());
  EXPECT_EQ(On(all, kReliable).size(), 50u);
}

TEST(LinkConditioner, TheSameSeedGivesTheSameLink) {
  LinkConditions link;
  link.jitterSeconds = 0.1;
  link.lossFraction = 0.1;
  link.seed = 3;
  auto times = [](const std::vector<Delivery>& d) {
    std::vector<double> t;
    for (const Delivery& x : d) t.push_back(x.arrivedAt);
    return t;
  };
  std::vector<double> first = times(SendThrough(link, 300));
  EXPECT_EQ(times(SendThrough(link, 300)), first);
  link.seed = 4;
  EXPECT_NE(times(SendThrough(link, 300)), first);
}

}  // namespace
