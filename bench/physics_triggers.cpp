// The trigger path of the physics on its own, two scenes:
//
// BM_TriggerFrame: 500 trigger colliders in motion (and, for scale, 100 and 1000): half moved
// by setting their transforms (like the airplane, enemies and pickups), half bodies with a
// velocity (like bullets), in a 40 x 20 area (scaled with the count) where about 170 pairs
// of the 500 touch at any time.
//
// BM_CircleGrid: 1,000 and 5,000 circle triggers at one per 64 x 64 px cell (0.64 units at
// the game's 100 pixels per unit), each starting in its own cell and drifting in its own
// direction at up to 2 units a second, wrapping at the edges of the grid. The second argument
// is the share, in percent, of circles that ride a body with a velocity (bullets) rather than
// being moved by their transforms (enemies, pickups).
//
// Each frame is exactly one physics step with its trigger delivery, plus the Update that
// moves and wraps the objects. Reports microseconds per frame (and per trigger), heap
// allocations per steady-state frame, and the contacts and trigger moments per frame.

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

std::atomic<uint64_t> allocations{0};

// The area grows with the count, so that the share of touching colliders stays the same.
float halfWidth = 20.0f;
float halfHeight = 10.0f;
constexpr double kFrame = 0.02;  // one physics step per frame
constexpr int kWarmUpFrames = 300;

uint64_t moments = 0;

// Counts the moments it hears; wraps its object around the play area; moves it when it
// has no body.
class Drifter : public Component {
 public:
  glm::vec3 velocity{0.0f};
  bool byTransform = false;

  void Update() override {
    glm::vec3 p = transform()->position();
    if (byTransform) p += velocity * Time::deltaTime();
    if (p.x < -halfWidth) p.x += 2 * halfWidth;
    if (p.x > halfWidth) p.x -= 2 * halfWidth;
    if (p.y < -halfHeight) p.y += 2 * halfHeight;
    if (p.y > halfHeight) p.y -= 2 * halfHeight;
    if (p != transform()->position()) transform()->SetPosition(p);
  }
  void OnTriggerEnter2D(Collider2D& /*other*/) override { ++moments; }
  void OnTriggerExit2D(Collider2D& /*other*/) override { ++moments; }
};

struct Lcg {
  uint32_t state = 12345;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

void Populate(int count) {
  float side = std::sqrt(static_cast<float>(count) / 500.0f);
  halfWidth = 20.0f * side;
  halfHeight = 10.0f * side;
  Lcg random;
  for (int i = 0; i < count; ++i) {
    GameObject* o = GameObject::Create("Mover");
    o->transform()->SetPosition({random.Next(-halfWidth, halfWidth), random.Next(-halfHeight, halfHeight), 0.0f});
    glm::vec3 velocity{random.Next(-6.0f, 6.0f), random.Next(-3.0f, 3.0f), 0.0f};
    bool byTransform = i % 2 == 0;
    if (!byTransform) {
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetGravityScale(0.0f);
      rb->SetVelocity(glm::vec2(velocity));
    }
    if (i % 4 < 2) {
      auto* c = o->AddComponent<CircleCollider2D>();
      c->radius = 0.3f;
      c->isTrigger = true;
    } else {
      auto* b = o->AddComponent<BoxCollider2D>();
      b->size = {0.6f, 0.4f};
      b->isTrigger = true;
    }
    auto* d = o->AddComponent<Drifter>();
    d->velocity = velocity;
    d->byTransform = byTransform;
  }
}

constexpr float kCell = 0.64f;
constexpr float kGridRadius = 0.2f;

// count circles, one per cell of a square-ish grid; bodyPercent of them ride bodies.
void PopulateGrid(int count, int bodyPercent) {
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * 2.0f)));
  int rows = (count + columns - 1) / columns;
  halfWidth = 0.5f * kCell * static_cast<float>(columns);
  halfHeight = 0.5f * kCell * static_cast<float>(rows);
  Lcg random;
  for (int i = 0; i < count; ++i) {
    GameObject* o = GameObject::Create("Circle");
    float x = -halfWidth + kCell * (static_cast<float>(i % columns) + 0.5f);
    float y = -halfHeight + kCell * (static_cast<float>(i / columns) + 0.5f);
    o->transform()->SetPosition({x, y, 0.0f});
    float angle = random.Next(0.0f, 6.2831853f);
    float speed = random.Next(0.2f, 2.0f);
    glm::vec3 velocity{speed * std::cos(angle), speed * std::sin(angle), 0.0f};
    bool byTransform = (i * 37 % 100) >= bodyPercent;
    if (!byTransform) {
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetGravityScale(0.0f);
      rb->SetVelocity(glm::vec2(velocity));
    }
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = kGridRadius;
    c->isTrigger = true;
    auto* d = o->AddComponent<Drifter>();
    d->velocity = velocity;
    d->byTransform = byTransform;
  }
}

template <class Fill>
void RunTriggerFrames(benchmark::State& state, Fill&& fill) {
  Engine engine;
  PhysicsSystem* physics = engine.AddSystem(std::make_unique<PhysicsSystem>(glm::vec2(0.0f)));
  HeadlessRunner runner(engine, kFrame);
  fill();
  runner.Step(kWarmUpFrames);

  moments = 0;
  uint64_t contacts = 0;
  uint64_t before = allocations.load();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    runner.Step();
    contacts += physics->contactCount();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  uint64_t allocated = allocations.load() - before;
  auto frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(allocated) / frames;
  state.counters["contacts"] = static_cast<double>(contacts) / frames;
  state.counters["moments/frame"] = static_cast<double>(moments) / frames;
  state.counters["us/trigger"] = seconds * 1e6 / frames / static_cast<double>(state.range(0));
}

void BM_CircleGrid(benchmark::State& state) {
  RunTriggerFrames(state, [&] { PopulateGrid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))); });
}

void BM_TriggerFrame(benchmark::State& state) {
  RunTriggerFrames(state, [&] { Populate(static_cast<int>(state.range(0))); });
}

}  // namespace

BENCHMARK(BM_TriggerFrame)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CircleGrid)
    ->ArgNames({"circles", "bodies%"})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({1000, 50})
    ->Args({5000, 50})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// Every heap allocation in the program passes here and is counted.
namespace {
void* CountedAllocation(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
