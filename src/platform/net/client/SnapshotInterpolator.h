#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Turns the position updates that reach a remote copy into smooth motion. Each update is
// placed on the owner's clock (its stamp), so that the link's jitter does not bunch or
// spread the motion; the copy is shown a little behind the owner, interpolated between the
// two updates around the moment shown. How far behind adapts to the link: the worst recent
// delays, measured against the fastest one, plus an update interval, so that the next update
// is nearly always there in time. The moment shown advances with the local clock, sped up or
// slowed by at most a tenth to follow a changing delay, so it never jumps or goes back.
// When an update is missing (lost, or late beyond the delay) the copy flies on along its last
// motion for a bounded time and then waits; whatever that guess got wrong is blended away
// when the update comes, instead of snapping the copy there.
//
// A copy whose owner sent a velocity is not delayed: it flies on from its latest update
// (dead reckoning), which is what lets a bullet's copies move by themselves between rare
// updates.
class SnapshotInterpolator {
 public:
  struct State {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 velocity{0.0f};
    bool hasVelocity = false;
  };

  // `interval` is the owner's time between updates; `delay` the least time the copy runs
  // behind its fastest update.
  void SetTiming(double interval, double delay);
  // The longest the copy guesses on through a gap (seconds).
  void SetMaxExtrapolation(double seconds);
  // A move longer than this between two updates is a cut (a respawn): shown at once, neither
  // interpolated across nor blended. 0: no move is.
  void SetTeleportDistance(float distance) { teleportDistance_ = distance; }

  // An update that arrived at `arrival` (local clock), taken at `sent` on the owner's clock
  // when known. Velocity persists from earlier updates when this one carries none. Updates
  // older than the newest one are dropped.
  void Add(double arrival, glm::vec3 position, glm::quat rotation, bool hasVelocity, glm::vec2 velocity,
           std::optional<double> sent = std::nullopt);
  // False until the first update.
  bool Sample(double now, State& out);
  void Clear();
  size_t size() const { return snapshots_.size(); }
  // How far behind its fastest update the copy aims to run now (seconds).
  double delay() const { return targetDelay_; }

 private:
  struct Snapshot {
    double sent;  // on the owner's clock
    State state;
  };

  State Evaluate(double now, double shown) const;
  State Extrapolate(double shown) const;
  bool IsCut(const State& a, const State& b) const;
  // The last two updates put the owner in one place.
  bool Stopped() const;
  // Takes an update's transit time, and whether updates were missing before it.
  void Measure(double transit, bool gap);
  void Advance(double now);

  std::deque<Snapshot> snapshots_;
  std::deque<double> transits_;  // arrival minus sent, latest last
  double interval_ = 0.05;
  double minDelay_ = 0.1;
  double maxExtrapolation_ = 0.15;
  float teleportDistance_ = 0.0f;
  size_t sinceGap_ = SIZE_MAX - 1;  // updates since the last missing one (counted up to a window)
  double base_ = 0.0;  // the fastest recent transit: the owner's clock against ours
  double targetDelay_ = 0.1;
  bool playing_ = false;
  double shown_ = 0.0;  // the moment shown, on the owner's clock
  double lastNow_ = 0.0;
  glm::vec3 correction_{0.0f};
  glm::quat rotationCorrection_{1.0f, 0.0f, 0.0f, 0.0f};
};
