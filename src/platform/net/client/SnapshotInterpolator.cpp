#include "platform/net/client/SnapshotInterpolator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

constexpr size_t kTransitWindow = 60;  // three seconds of updates at 20 a second
constexpr double kDelayQuantile = 0.95;  // the rest are covered by flying on
constexpr double kDelayMargin = 0.01;
constexpr double kMaxDelay = 0.5;
// The moment shown runs at most this much faster or slower than the clock, and corrects
// a difference of one second at this rate per second.
constexpr double kMaxWarp = 0.1;
constexpr double kWarpPerSecond = 2.0;
// Further behind than this (a stall, a window not drawn), the copy catches up at once.
constexpr double kCatchUp = 0.5;
constexpr double kCorrectionSeconds = 0.2;  // a guess's error fades with this time constant
constexpr size_t kMaxSnapshots = 64;
}  // namespace

void SnapshotInterpolator::SetTiming(double interval, double delay) {
  interval_ = std::max(interval, 1e-3);
  minDelay_ = std::max(delay, 0.0);
  targetDelay_ = std::max(targetDelay_, minDelay_);
}

void SnapshotInterpolator::SetMaxExtrapolation(double seconds) { maxExtrapolation_ = std::max(seconds, 0.0); }

void SnapshotInterpolator::Clear() {
  snapshots_.clear();
  transits_.clear();
  playing_ = false;
  correction_ = glm::vec3(0.0f);
  rotationCorrection_ = kIdentity;
}

bool SnapshotInterpolator::IsCut(const State& a, const State& b) const {
  return teleportDistance_ > 0.0f && glm::length(b.position - a.position) > teleportDistance_;
}

void SnapshotInterpolator::Add(double arrival, glm::vec3 position, glm::quat rotation, bool hasVelocity,
                               glm::vec2 velocity, std::optional<double> sent) {
  State state{position, rotation, velocity, hasVelocity};
  double at = sent.value_or(arrival);
  if (!snapshots_.empty()) {
    const Snapshot& last = snapshots_.back();
    // Without the owner's clock, bunched arrivals are the best there is: keep them at least
    // half an interval apart.
    if (!sent && at - last.sent <= 3.0 * interval_) at = std::max(at, last.sent + 0.5 * interval_);
    if (at <= last.sent) return;
    if (!hasVelocity && last.state.hasVelocity) {
      state.velocity = last.state.velocity;
      state.hasVelocity = true;
    }
  }
  // What the copy showed last; if the new update changes that, the change is blended in.
  bool shown = playing_ && arrival - lastNow_ <= maxExtrapolation_ + interval_;
  State before = shown ? Evaluate(lastNow_, shown_) : State{};
  bool gap = !snapshots_.empty() && at - snapshots_.back().sent > 1.5 * interval_ && !Stopped();
  Measure(arrival - at, gap);

  if (!snapshots_.empty() && at - snapshots_.back().sent > 3.0 * interval_ && Stopped()) {
    // The owner stood still and sent nothing: it was where it last was until just before
    // this update, rather than creeping over the whole gap. (A gap in motion is lost
    // updates: the straight line across it is the best guess.)
    Snapshot hold = snapshots_.back();
    hold.sent = at - interval_;
    snapshots_.push_back(hold);
  }
  snapshots_.push_back({at, state});
  while (snapshots_.size() > kMaxSnapshots) snapshots_.pop_front();

  if (!shown) return;
  State after = Evaluate(lastNow_, shown_);
  if (IsCut(before, after)) {
    correction_ = glm::vec3(0.0f);
    rotationCorrection_ = kIdentity;
    return;
  }
  correction_ += before.position - after.position;
  rotationCorrection_ = glm::normalize(rotationCorrection_ * before.rotation * glm::inverse(after.rotation));
}

bool SnapshotInterpolator::Stopped() const {
  if (snapshots_.size() < 2) return true;
  const State& a = snapshots_[snapshots_.size() - 2].state;
  const State& b = snapshots_.back().state;
  return glm::length(b.position - a.position) < 1e-4f;
}

void SnapshotInterpolator::Measure(double transit, bool gap) {
  sinceGap_ = gap ? 0 : std::min(sinceGap_, kTransitWindow) + 1;
  transits_.push_back(transit);
  while (transits_.size() > kTransitWindow) transits_.pop_front();
  base_ = *std::min_element(transits_.begin(), transits_.end());
  std::vector<double> spread(transits_.begin(), transits_.end());
  auto at = spread.begin() + static_cast<std::ptrdiff_t>(kDelayQuantile * static_cast<double>(spread.size() - 1));
  std::nth_element(spread.begin(), at, spread.end());
  double late = *at - base_;
  // On a link that loses updates, one more interval lets the copy interpolate across a lost
  // one instead of guessing through it.
  double lossCover = sinceGap_ < kTransitWindow ? interval_ : 0.0;
  targetDelay_ = std::clamp(interval_ + late + lossCover + kDelayMargin, minDelay_, std::max(minDelay_, kMaxDelay));
}

void SnapshotInterpolator::Advance(double now) {
  double target = now - base_ - targetDelay_;
  if (!playing_) {
    playing_ = true;
    shown_ = target;
    lastNow_ = now;
    return;
  }
  double dt = std::max(now - lastNow_, 0.0);
  lastNow_ = now;
  double behind = target - (shown_ + dt);
  if (behind > kCatchUp) {
    shown_ = target;
  } else {
    shown_ += dt * std::clamp(1.0 + behind * kWarpPerSecond, 1.0 - kMaxWarp, 1.0 + kMaxWarp);
  }
  float fade = static_cast<float>(std::exp(-dt / kCorrectionSeconds));
  correction_ *= fade;
  rotationCorrection_ = glm::slerp(kIdentity, rotationCorrection_, fade);
}

bool SnapshotInterpolator::Sample(double now, State& out) {
  if (snapshots_.empty()) return false;
  Advance(now);
  const State& newest = snapshots_.back().state;
  bool reckoning = newest.hasVelocity && newest.velocity != glm::vec2(0.0f);
  // Keep the update before the moment shown, and the one before that for the motion to fly on.
  if (reckoning) {
    while (snapshots_.size() > 1) snapshots_.pop_front();
  } else {
    while (snapshots_.size() > 2 && snapshots_[2].sent <= shown_) snapshots_.pop_front();
  }
  out = Evaluate(now, shown_);
  out.position += correction_;
  out.rotation = glm::normalize(rotationCorrection_ * out.rotation);
  return true;
}

SnapshotInterpolator::State SnapshotInterpolator::Evaluate(double now, double shown) const {
  const Snapshot& newest = snapshots_.back();
  if (newest.state.hasVelocity && newest.state.velocity != glm::vec2(0.0f)) {
    // From when the update would have come on the fastest path, so that jitter does not
    // throw the copy back and forth. (Before that moment, as when comparing with what was
    // shown a frame ago, it runs backwards along the same line.)
    State out = newest.state;
    auto ahead = static_cast<float>(now - (newest.sent + base_));
    out.position += glm::vec3(newest.state.velocity * ahead, 0.0f);
    return out;
  }
  if (shown >= newest.sent) return Extrapolate(shown);
  if (shown <= snapshots_.front().sent) return snapshots_.front().state;
  auto b = std::upper_bound(snapshots_.begin(), snapshots_.end(), shown,
                            [](double t, const Snapshot& s) { return t < s.sent; });
  auto a = b - 1;
  if (IsCut(a->state, b->state)) return a->state;
  auto t = static_cast<float>((shown - a->sent) / (b->sent - a->sent));
  State out = b->state;
  out.position = glm::mix(a->state.position, b->state.position, t);
  out.rotation = glm::slerp(a->state.rotation, b->state.rotation, t);
  return out;
}

SnapshotInterpolator::State SnapshotInterpolator::Extrapolate(double shown) const {
  const Snapshot& newest = snapshots_.back();
  State out = newest.state;
  if (snapshots_.size() < 2) return out;
  const Snapshot& previous = snapshots_[snapshots_.size() - 2];
  double span = newest.sent - previous.sent;
  if (span <= 0.0 || span > 4.0 * interval_ || IsCut(previous.state, newest.state)) return out;
  glm::vec3 velocity = (newest.state.position - previous.state.position) / static_cast<float>(span);
  auto ahead = static_cast<float>(std::min(shown - newest.sent, maxExtrapolation_));
  out.position += velocity * ahead;
  return out;
}
