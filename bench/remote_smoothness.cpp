// How smoothly a remote airplane moves on a bad link. An owner flies toward a pointer that
// jumps somewhere new every so often (straight runs at full speed, sharp turns), at 60 frames
// a second, and sends its position 20 times a second. The room server forwards the latest
// one on its own 50 ms tick; the receiving client's link conditioner adds delay, jitter and
// loss; the receiver draws at 60 frames a second, a little out of phase with the owner, and
// places the copy where its SnapshotInterpolator says. All in simulated time, so every run
// of a seed is the same.
//
// Reported, after a second of warm-up (a fresh copy first appears where it was created):
//   largest_jump  the largest distance the copy moves between two drawn frames (units)
//   path_step     the same for the owner's own airplane: what a perfect copy would show
//   off_path      the largest distance between the copy and anywhere the owner flew lately:
//                 what guessing through a gap costs
//   behind_ms     how far, on average, the copy runs behind the owner
// Arguments: jitter in ms, loss in percent. Each case is the worst of ten seeds of 60 s.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <cstring>
#include <random>

#include <benchmark/benchmark.h>

#include "platform/net/client/LinkConditioner.h"
#include "platform/net/client/SnapshotInterpolator.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSendInterval = 0.05;
constexpr double kServerTick = 0.05;
constexpr double kToServer = 0.012;  // the owner's own link, a good one
constexpr double kSeconds = 60.0;
constexpr double kWarmUp = 1.0;
constexpr float kSpeed = 6.0f;  // the airplane's default move speed, units per second

struct Figures {
  double largestJump = 0.0;
  double pathStep = 0.0;
  double offPath = 0.0;
  double behind = 0.0;
};

// The owner's flight: move-towards a pointer that jumps to a new point every 0.4-1.2 s.
class Owner {
 public:
  explicit Owner(uint32_t seed) : random_(seed) { Retarget(); }
  glm::vec3 position() const { return position_; }
  void Step(double dt) {
    untilRetarget_ -= dt;
    if (untilRetarget_ <= 0.0) Retarget();
    glm::vec3 to = target_ - position_;
    float left = glm::length(to);
    float step = kSpeed * static_cast<float>(dt);
    if (left > 1e-6f) direction_ = to / left;
    position_ = left <= step ? target_ : position_ + direction_ * step;
  }

 private:
  float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(random_() >> 8) / 16777216.0f; }
  void Retarget() {
    target_ = glm::vec3(Uniform(-9.0f, 9.0f), Uniform(-5.0f, 5.0f), 0.0f);
    untilRetarget_ = Uniform(0.4f, 1.2f);
  }
  std::mt19937 random_;
  glm::vec3 position_{0.0f};
  glm::vec3 direction_{1.0f, 0.0f, 0.0f};
  glm::vec3 target_{0.0f};
  double untilRetarget_ = 0.0;
};

struct Sent {
  double at;
  glm::vec3 position;
};

Figures Fly(const LinkConditions& link) {
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  Owner owner(link.seed * 7919u + 3u);
  LinkConditioner down(link);
  SnapshotInterpolator copy;
  copy.SetTiming(kSendInterval, 0.1);

  std::deque<Sent> toServer;
  bool serverHas = false;
  Sent serverLatest{};
  double nextServerTick = 0.017;
  double ownerClock = 0.0, nextSend = 0.0;
  double drawClock = 0.006;
  // Where the owner was, by time, so that the copy can be compared with the path.
  std::deque<std::pair<double, glm::vec3>> history;

  Figures f;
  bool drawn = false;
  glm::vec3 lastShown{0.0f}, lastTrue{0.0f};
  double behindSum = 0.0;
  int behindCount = 0;
  while (drawClock < kSeconds) {
    // Everything that happens before the next drawn frame, in time order.
    double until = drawClock;
    while (ownerClock + kFrame <= until) {
      ownerClock += kFrame;
      owner.Step(kFrame);
      history.emplace_back(ownerClock, owner.position());
      if (ownerClock + 1e-9 >= nextSend) {
        nextSend += kSendInterval;
        toServer.push_back({ownerClock, owner.position()});
      }
    }
    while (!toServer.empty() && toServer.front().at + kToServer <= until) {
      serverLatest = toServer.front();
      serverHas = true;
      toServer.pop_front();
    }
    while (nextServerTick <= until) {
      if (serverHas) {
        uint8_t bytes[sizeof(Sent)];
        std::memcpy(bytes, &serverLatest, sizeof(Sent));
        down.Push(nextServerTick, 1, false, bytes, sizeof(bytes));
        serverHas = false;
      }
      nextServerTick += kServerTick;
    }
    LinkConditioner::Packet p;
    while (down.Pop(until, p)) {
      Sent s;
      std::memcpy(&s, p.bytes.data(), sizeof(Sent));
      // The owner's clock reads differently from ours; only its steps matter.
      copy.Add(p.due, s.position, identity, false, {}, s.at + 1234.5);
    }

    SnapshotInterpolator::State shown;
    if (copy.Sample(drawClock, shown)) {
      glm::vec3 now = owner.position();
      if (drawn && drawClock > kWarmUp) {
        glm::vec3 step = shown.position - lastShown;
        f.largestJump = std::max(f.largestJump, static_cast<double>(glm::length(step)));
        f.pathStep = std::max(f.pathStep, static_cast<double>(glm::length(now - lastTrue)));
        // The owner's moment nearest to where the copy is: how far behind it runs, and how far
        // from the path.
        size_t nearest = history.size() - 1;
        double best = 1e9;
        for (size_t i = history.size(); i-- > 0 && drawClock - history[i].first < 1.5;) {
          double d = glm::length(history[i].second - shown.position);
          if (d < best) {
            best = d;
            nearest = i;
          }
        }
        behindSum += drawClock - history[nearest].first;
        f.offPath = std::max(f.offPath, best);
        ++behindCount;
      }
      drawn = true;
      lastShown = shown.position;
      lastTrue = now;
    }
    while (!history.empty() && history.front().first < drawClock - 2.0) history.pop_front();
    drawClock += kFrame;
  }
  f.behind = behindCount ? behindSum / behindCount : 0.0;
  return f;
}

void BM_RemoteSmoothness(benchmark::State& state) {
  LinkConditions link;
  link.jitterSeconds = static_cast<double>(state.range(0)) / 1000.0;
  link.lossFraction = static_cast<double>(state.range(1)) / 100.0;
  Figures worst;
  for (auto _ : state) {
    worst = {};
    double behind = 0.0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      link.seed = seed;
      Figures f = Fly(link);
      worst.largestJump = std::max(worst.largestJump, f.largestJump);
      worst.pathStep = std::max(worst.pathStep, f.pathStep);
      worst.offPath = std::max(worst.offPath, f.offPath);
      behind += f.behind / 10.0;
    }
    worst.behind = behind;
  }
  state.counters["largest_jump"] = worst.largestJump;
  state.counters["path_step"] = worst.pathStep;
  state.counters["off_path"] = worst.offPath;
  state.counters["behind_ms"] = worst.behind * 1000.0;
}
BENCHMARK(BM_RemoteSmoothness)
    ->ArgNames({"jitter_ms", "loss_%"})
    ->Args({0, 0})
    ->Args({150, 0})
    ->Args({0, 5})
    ->Args({150, 5})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
