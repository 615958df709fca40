#include "platform/net/client/LinkConditioner.h"

#include <algorithm>

namespace {
// A resend is itself lost now and then; past a few, ENet would have dropped the connection.
constexpr int kMaxResends = 4;
}  // namespace

LinkConditioner::LinkConditioner(LinkConditions conditions) { SetConditions(conditions); }

void LinkConditioner::SetConditions(LinkConditions conditions) {
  conditions_ = conditions;
  conditions_.lagSeconds = std::max(conditions_.lagSeconds, 0.0);
  conditions_.jitterSeconds = std::max(conditions_.jitterSeconds, 0.0);
  conditions_.lossFraction = std::clamp(conditions_.lossFraction, 0.0, 1.0);
  random_.seed(conditions_.seed);
  Clear();
}

double LinkConditioner::Uniform() {
  // From the raw bits, so that a seed gives the same link with every standard library.
  return static_cast<double>(random_() >> 8) / 16777216.0;
}

bool LinkConditioner::Push(double now, uint8_t channel, bool reliable, const uint8_t* data, size_t size) {
  const LinkConditions& c = conditions_;
  bool lost = Uniform() < c.lossFraction;
  if (lost && !reliable) {
    ++lost_;
    return false;
  }
  double due = now + c.lagSeconds + Uniform() * c.jitterSeconds;
  if (lost) {
    // ENet resends after about a round trip at its worst recent delay.
    double resend = std::max(2.0 * (c.lagSeconds + c.jitterSeconds), 0.02);
    int resends = 1;
    while (resends < kMaxResends && Uniform() < c.lossFraction) ++resends;
    due += resend * resends;
  }
  size_t lane = std::min<size_t>(channel, lastDue_.size() - 1);
  due = std::max(due, lastDue_[lane]);
  lastDue_[lane] = due;
  Packet packet{channel, reliable, std::vector<uint8_t>(data, data + size), due};
  auto at = std::upper_bound(queue_.begin(), queue_.end(), due, [](double t, const Packet& p) { return t < p.due; });
  queue_.insert(at, std::move(packet));
  return true;
}

bool LinkConditioner::Pop(double now, Packet& out) {
  if (queue_.empty() || queue_.front().due > now) return false;
  out = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

void LinkConditioner::Clear() {
  queue_.clear();
  lastDue_.fill(0.0);
}
