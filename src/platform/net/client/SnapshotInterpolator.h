#pragma once

#include <deque>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Turns the position updates that reach a remote copy into smooth motion. Updates are
// stamped with their arrival time and shown a fixed delay late, interpolated between the two
// that bracket the moment shown; updates that arrive bunched by jitter are spread out so
// that the motion does not jerk. A copy whose owner sent a velocity is not delayed: it flies
// on from its latest update (dead reckoning), which is what lets a bullet's copies move by
// themselves between rare updates.
class SnapshotInterpolator {
 public:
  struct State {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 velocity{0.0f};
    bool hasVelocity = false;
  };

  // `interval` is the owner's time between updates; `delay` how far behind the copy runs.
  void SetTiming(double interval, double delay);
  // Velocity persists from earlier updates when this one carries none.
  void Add(double arrival, glm::vec3 position, glm::quat rotation, bool hasVelocity, glm::vec2 velocity);
  // False until the first update.
  bool Sample(double now, State& out);
  void Clear() { snapshots_.clear(); }
  size_t size() const { return snapshots_.size(); }

 private:
  struct Snapshot {
    double time;
    State state;
  };

  std::deque<Snapshot> snapshots_;
  double interval_ = 0.05;
  double delay_ = 0.1;
  double lastArrival_ = -1.0;
};
