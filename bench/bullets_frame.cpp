// One frame of the single-player game scene, headless with physics at 60 frames per second,
// with 300 bullets in flight and the player holding the minigun's trigger.
//
// The 300 are the minigun's own bullet, made from its template and set drifting slowly over
// the middle of the screen so that they stay in flight, in the same place, for the whole
// measurement. The minigun fires through them all the while (its ammunition is topped up
// before each frame so that it never winds down), its shots end at the bounds as usual.
// No waves are started: the frame is the airplane, its gun, the bullets, the scene around
// them and the physics step.
//
// Creating and destroying bullets allocates by nature (a shot makes a bullet and a muzzle
// flash and starts the shot's routine; a bullet at the bounds makes a hit effect). The
// allocation figure that matters is the one of the other frames, `allocs_per_quiet_frame`:
// the allocations of the frames in which no bullet was created or destroyed, divided by the
// number of those frames. A bullet's identity is its object id, which is never reused, so a
// bullet destroyed and another made in the same frame is not mistaken for no change.
// `allocs_per_still_frame` is the same over the frames in which no object at all (flash,
// effect) was created or removed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "content/Content.h"
#include "content/Content.h"
#include "content/game/GameScene.h"
#include "core/Airplane.h"
#include "core/Bullet.h"
#include "enemies/EnemySpawner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/Renderer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"

namespace {

constexpr int kBullets = 300;

struct IdLess {
  bool operator()(ObjectId a, ObjectId b) const {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
  }
};

// The ids of the live objects, all of them and the bullets among them, in a fixed order.
void Snapshot(const Engine& engine, std::vector<ObjectId>& all, std::vector<ObjectId>& bullets) {
  all.clear();
  bullets.clear();
  for (const auto& o : engine.objects()) {
    all.push_back(o->objectId());
    if (o->GetComponent<Bullet>()) bullets.push_back(o->objectId());
  }
  std::sort(all.begin(), all.end(), IdLess{});
  std::sort(bullets.begin(), bullets.end(), IdLess{});
}

// A 20 × 15 grid over the middle of the screen, each bullet drifting at under 0.1 units a
// second in its own direction: under 5 units in the whole run, far from every bound.
void LaunchBullets(const Template* bullet) {
  for (int i = 0; i < kBullets; ++i) {
    float x = -4.0f + 0.5f * static_cast<float>(i % 20);
    float y = -3.5f + 0.5f * static_cast<float>(i / 20);
    GameObject* o = Instantiate(bullet, glm::vec3(x, y, 0.0f));
    if (!o) continue;
    float angle = static_cast<float>(i) * 2.39996f;
    if (auto* body = o->GetComponent<Rigidbody2D>()) {
      body->SetVelocity(0.08f * glm::vec2(std::cos(angle), std::sin(angle)));
    }
  }
}

// How many ids of `after` are not in `before` (both sorted).
long long NewIds(const std::vector<ObjectId>& before, const std::vector<ObjectId>& after) {
  long long n = 0;
  auto b = before.begin();
  for (ObjectId id : after) {
    while (b != before.end() && IdLess{}(*b, id)) ++b;
    if (b == before.end() || !(*b == id)) ++n;
  }
  return n;
}

int CountBullets(const Engine& engine) {
  int n = 0;
  for (const auto& o : engine.objects()) n += o->GetComponent<Bullet>() ? 1 : 0;
  return n;
}

void BM_BulletsFrame(benchmark::State& state) {
  ContentOptions options;
  options.gun = "Minigun";
  HeadlessGame game(options);
  Engine& engine = game.engine;
  if (EnemySpawner::instance) EnemySpawner::instance->canSpawn = false;

  HeadlessRunner runner(engine, 1.0 / 60.0);
  runner.Step(2);  // past every Start, where the airplane takes its gun
  Airplane* plane = Airplane::instance.get();
  if (!plane || plane->currentGun != &plane->miniGun || !plane->miniGun.bullet) {
    state.SkipWithError("the airplane does not hold the minigun");
    return;
  }
  LaunchBullets(plane->miniGun.bullet);

  auto aim = [&](int frame) {
    float t = static_cast<float>(frame) / 60.0f;
    float y = 0.5f + 0.3f * std::sin(t * 1.3f);
    runner.input().MoveTo(glm::vec2(Screen::width() * 0.8f, Screen::height() * y));
  };
  auto prepare = [&](int frame) {
    aim(frame);
    plane->invinsible = true;
    plane->currentGun->shots = plane->currentGun->maxShots;
  };
  runner.input().Press();
  int frame = 0;
  // Past the wind-up and long enough for the shots' flashes (10 s) and hit effects (4 s) to
  // come and go at their steady rate.
  while (frame < 60 * 11) {
    prepare(frame++);
    runner.Step();
  }

  std::vector<ObjectId> allBefore, allAfter, bulletsBefore, bulletsAfter;
  for (auto* v : {&allBefore, &allAfter, &bulletsBefore, &bulletsAfter}) v->reserve(8192);
  long long allocations = 0, quietAllocations = 0, stillAllocations = 0;
  long long quietFrames = 0, stillFrames = 0, quietFramesAllocating = 0;
  long long bulletsSeen = 0, bulletsMade = 0;
  double seconds = 0.0, quietSeconds = 0.0;
  for (auto _ : state) {
    prepare(frame++);
    Snapshot(engine, allBefore, bulletsBefore);
    CallCost cost = MeasureCall([&] { runner.Step(); });
    long long used = cost.allocations;
    double t = cost.seconds;
    state.SetIterationTime(t);
    seconds += t;
    allocations += used;
    Snapshot(engine, allAfter, bulletsAfter);
    bulletsSeen += static_cast<long long>(bulletsAfter.size());
    bulletsMade += NewIds(bulletsBefore, bulletsAfter);
    if (bulletsBefore == bulletsAfter) {
      ++quietFrames;
      quietSeconds += t;
      quietAllocations += used;
      if (used > 0) ++quietFramesAllocating;
      if (allBefore == allAfter) {
        ++stillFrames;
        stillAllocations += used;
      }
    }
  }
  const double frames = static_cast<double>(state.iterations());
  auto per = [](long long n, long long d) { return d ? static_cast<double>(n) / static_cast<double>(d) : 0.0; };
  state.counters["us_per_frame"] = seconds * 1e6 / frames;
  state.counters["us_per_quiet_frame"] = quietFrames ? quietSeconds * 1e6 / static_cast<double>(quietFrames) : 0.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["allocs_per_quiet_frame"] = per(quietAllocations, quietFrames);
  state.counters["allocs_per_still_frame"] = per(stillAllocations, stillFrames);
  state.counters["quiet_frames"] = static_cast<double>(quietFrames) / frames;
  state.counters["still_frames"] = static_cast<double>(stillFrames) / frames;
  state.counters["quiet_frames_allocating"] = static_cast<double>(quietFramesAllocating);
  state.counters["bullets_in_flight"] = static_cast<double>(bulletsSeen) / frames;
  state.counters["shots_per_second"] = static_cast<double>(bulletsMade) * 60.0 / frames;
  state.counters["bullets_at_end"] = CountBullets(engine);
  state.counters["objects"] = static_cast<double>(engine.objectCount());
}
// Half a minute of firing, one frame per iteration.
BENCHMARK(BM_BulletsFrame)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
