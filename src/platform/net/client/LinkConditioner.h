#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/net/client/LinkConditions.h"
#include "platform/net/wire/Protocol.h"

// One direction of a conditioned link: packets go in when sent (or received) and come out
// when the link would have delivered them. Within a channel packets keep their order, as
// they do behind a congested router, so jitter bunches them up rather than swapping them.
// Only unreliable packets are lost; a "lost" reliable one stands for ENet's resend and comes
// a round trip late, holding back the ones behind it on its channel as a resend does.
class LinkConditioner {
 public:
  struct Packet {
    uint8_t channel = 0;
    bool reliable = false;
    std::vector<uint8_t> bytes;
    double due = 0.0;
  };

  explicit LinkConditioner(LinkConditions conditions = {});
  // Starts over with new conditions and their seed; packets in flight are dropped.
  void SetConditions(LinkConditions conditions);
  const LinkConditions& conditions() const { return conditions_; }
  bool active() const { return conditions_.active(); }

  // A packet entering the link at `now`; false when the link loses it.
  bool Push(double now, uint8_t channel, bool reliable, const uint8_t* data, size_t size);
  // The next packet the link has delivered by `now`, in delivery order.
  bool Pop(double now, Packet& out);
  void Clear();
  size_t inFlight() const { return queue_.size(); }
  uint64_t lost() const { return lost_; }

 private:
  double Uniform();

  LinkConditions conditions_;
  std::mt19937 random_;
  std::deque<Packet> queue_;  // by due time
  std::array<double, protocol::kChannelCount> lastDue_{};
  uint64_t lost_ = 0;
};
