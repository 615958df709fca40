#include "platform/net/client/SnapshotInterpolator.h"

#include <algorithm>

void SnapshotInterpolator::SetTiming(double interval, double delay) {
  interval_ = std::max(interval, 1e-3);
  delay_ = std::max(delay, 0.0);
}

void SnapshotInterpolator::Add(double arrival, glm::vec3 position, glm::quat rotation, bool hasVelocity,
                               glm::vec2 velocity) {
  State state{position, rotation, velocity, hasVelocity};
  double time = arrival;
  if (!snapshots_.empty()) {
    const Snapshot& last = snapshots_.back();
    if (!hasVelocity && last.state.hasVelocity) {
      state.velocity = last.state.velocity;
      state.hasVelocity = true;
    }
    if (arrival - lastArrival_ > 3.0 * interval_) {
      // The owner stood still and sent nothing: it was where it last was until just before
      // this update, rather than creeping over the whole gap.
      snapshots_.push_back({std::max(last.time, arrival - interval_), last.state});
    } else {
      // Jitter bunches arrivals together; keep them at least half an interval apart.
      time = std::max(arrival, last.time + 0.5 * interval_);
    }
  }
  lastArrival_ = arrival;
  snapshots_.push_back({time, state});
}

bool SnapshotInterpolator::Sample(double now, State& out) {
  if (snapshots_.empty()) return false;
  const Snapshot& newest = snapshots_.back();
  if (newest.state.hasVelocity && newest.state.velocity != glm::vec2(0.0f)) {
    out = newest.state;
    auto ahead = static_cast<float>(std::max(0.0, now - newest.time));
    out.position += glm::vec3(newest.state.velocity * ahead, 0.0f);
    while (snapshots_.size() > 1) snapshots_.pop_front();
    return true;
  }
  double shown = now - delay_;
  // Drop what is behind the moment shown, keeping one snapshot before it.
  while (snapshots_.size() > 1 && snapshots_[1].time <= shown) snapshots_.pop_front();
  const Snapshot& a = snapshots_.front();
  if (snapshots_.size() == 1 || shown <= a.time) {
    out = a.state;
    return true;
  }
  const Snapshot& b = snapshots_[1];
  auto t = static_cast<float>((shown - a.time) / (b.time - a.time));
  out = b.state;
  out.position = glm::mix(a.state.position, b.state.position, t);
  out.rotation = glm::slerp(a.state.rotation, b.state.rotation, t);
  return true;
}
