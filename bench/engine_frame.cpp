// One frame of 1,000 objects, each with a frame component, a physics-step component and a
// component running a timed routine.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Time.h"

namespace {

struct Spinner : Component {
  float angle = 0.0f;
  void Update() override { angle += Time::deltaTime(); }
};

struct Drifter : Component {
  float x = 0.0f;
  void FixedUpdate() override { x += Time::deltaTime(); }
};

struct Pulser : Component {
  int beats = 0;
  void Start() override { StartRoutine(Beat()); }
  Routine Beat() {
    while (true) {
      ++beats;
      co_await NextFrame();
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  // 0.02 s frames: exactly one physics step per frame, so all three components run each frame.
  HeadlessRunner runner(engine, 0.02);
  for (int i = 0; i < objects; ++i) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Spinner>();
    o->AddComponent<Drifter>();
    o->AddComponent<Pulser>();
  }
  runner.Step(3);  // past Start and the first routine steps

  long long allocsBefore = alloc_count::count.load();
  long long frames = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    runner.Step();
    ++frames;
  }
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  long long allocs = alloc_count::count.load() - allocsBefore;
  state.counters["ns_per_component"] = ns / static_cast<double>(frames * objects * 3);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
