// One frame of the platform with thousands of things on screen: 2,000 moving sprites, 2,000
// live particles and 500 trigger colliders in motion (half of them moved by their transforms,
// half bodies with a velocity), headless (simulation, physics and the draw calls into
// NullGraphics); and the same kind of frame drawn through SDL with 5,000 sprites. The
// `spread` argument scatters the sprites over that many screens in each direction, so that
// only one in spread x spread is in view (as in a scene whose scenery and pools lie mostly
// off the screen). Reports
// microseconds per frame and heap allocations per steady-state frame. A frame is 1/60 s, so
// five frames of six run a 0.02 s physics step.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGraphics.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

#include "AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Drifts its object across the screen and turns it, wrapping at the edges.
class Drift : public Component {
 public:
  glm::vec3 velocity{1.0f, 0.0f, 0.0f};
  float spin = 30.0f;
  glm::vec2 half{9.6f, 5.4f};  // wraps inside this half size
  void Update() override {
    Transform* t = transform();
    glm::vec3 p = t->localPosition() + velocity * Time::deltaTime();
    if (p.x > half.x) p.x -= 2.0f * half.x;
    if (p.y > half.y) p.y -= 2.0f * half.y;
    if (p.y < -half.y) p.y += 2.0f * half.y;
    t->SetLocalPosition(p);
    angle_ += glm::radians(spin) * Time::deltaTime();
    t->SetLocalRotation(glm::quat(std::cos(angle_ * 0.5f), 0.0f, 0.0f, std::sin(angle_ * 0.5f)));
  }

 private:
  float angle_ = 0.0f;
};

std::vector<std::shared_ptr<Sprite>> MakeSprites() {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int k = 0; k < 4; ++k) {
    std::vector<uint8_t> pixels(32 * 32 * 4, 255);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i + k % 3] = 80;
    sprites.push_back(Sprites::FromPixels("Bench" + std::to_string(k), 32, 32, pixels.data()));
  }
  return sprites;
}

// Trigger colliders on the first `count` sprites; every other one rides a body.
void AddColliders(int count) {
  int added = 0;
  for (const auto& object : Engine::Current().objects()) {
    if (added >= count) break;
    GameObject* o = object.get();
    auto* drift = o->GetComponent<Drift>();
    if (!drift) continue;
    if (added % 2 == 1) {
      auto* body = o->AddComponent<Rigidbody2D>();
      body->SetGravityScale(0.0f);
      body->SetVelocity(glm::vec2(drift->velocity));
      drift->velocity = glm::vec3(0.0f);  // the body moves it; Drift only wraps and turns it
    }
    if (added % 4 < 2) {
      o->AddComponent<CircleCollider2D>()->radius = 0.16f;
    } else {
      o->AddComponent<BoxCollider2D>()->size = {0.32f, 0.32f};
    }
    o->GetComponent<Collider2D>()->isTrigger = true;
    ++added;
  }
}

void BuildScene(int spriteCount, int particleCount, int spread = 1) {
  const glm::vec2 half = glm::vec2(9.6f, 5.4f) * static_cast<float>(spread);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  cam->AddComponent<Camera>();
  auto sprites = MakeSprites();
  for (int i = 0; i < spriteCount; ++i) {
    GameObject* o = GameObject::Create("Sprite");
    float fx = static_cast<float>(i % 80) / 80.0f, fy = static_cast<float>(i / 80 % 45) / 45.0f;
    o->transform()->SetPosition({-half.x + 2.0f * half.x * fx, -half.y + 2.0f * half.y * fy, 0.0f});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprites[static_cast<size_t>(i) % sprites.size()];
    r->orderInLayer = i % 7;
    auto* d = o->AddComponent<Drift>();
    d->velocity = {0.5f + static_cast<float>(i % 13) * 0.1f, std::sin(static_cast<float>(i)) * 0.5f, 0.0f};
    d->half = half;
  }
  constexpr int kSystems = 4;
  for (int s = 0; s < kSystems && particleCount > 0; ++s) {
    GameObject* o = GameObject::Create("Particles");
    o->SetActive(false);
    o->transform()->SetPosition({-6.0f + 4.0f * static_cast<float>(s), -4.0f, 0.0f});
    auto* p = o->AddComponent<ParticleSystem>();
    p->maxParticles = particleCount / kSystems;
    p->rateOverTime = 4.0f * static_cast<float>(p->maxParticles);  // full all the time
    p->startLifetime = {0.8f, 1.2f};
    p->startSpeed = {3.0f, 6.0f};
    p->startSize = {0.05f, 0.15f};
    p->gravityModifier = 0.5f;
    p->simulationSpace = ParticleSpace::World;
    p->endAlpha = 0.0f;
    o->SetActive(true);
  }
}

// Runs frames and reports time and allocations per steady-state frame.
template <class EachFrame>
void Measure(benchmark::State& state, Engine& engine, EachFrame&& afterFrame) {
  for (int i = 0; i < 120; ++i) {  // reach steady state: pools full, lists grown
    engine.Frame(kFrame);
    afterFrame();
  }
  long long before = alloc_count::count.load();
  int64_t frames = 0;
  double engineSeconds = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.Frame(kFrame);
    engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    afterFrame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(alloc_count::count.load() - before) / static_cast<double>(frames));
  // The engine's frame alone: simulation, and drawing as far as queueing it for the driver.
  state.counters["engine_us"] = engineSeconds / static_cast<double>(frames) * 1e6;
}

void BM_HeadlessFrame(benchmark::State& state) {
  NullGraphics graphics;
  Engine engine;
  PhysicsSystem* physics = engine.AddSystem(std::make_unique<PhysicsSystem>(glm::vec2(0.0f)));
  engine.AddSystem(std::make_unique<Renderer>(graphics));
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(3)));
  AddColliders(static_cast<int>(state.range(2)));
  double contacts = 0.0;
  int drawn = 0;
  Measure(state, engine, [&] {
    drawn = graphics.counts.sprites;
    graphics.ResetCounts();
    contacts += static_cast<double>(physics->contactCount());
  });
  state.counters["sprites_drawn"] = drawn;  // in the last frame
  state.counters["contacts"] = contacts / static_cast<double>(state.iterations() + 120);
}
BENCHMARK(BM_HeadlessFrame)
    ->ArgNames({"sprites", "particles", "triggers", "spread"})
    ->Args({2000, 2000, 500, 1})
    ->Args({2000, 2000, 0, 1})
    ->Args({5000, 0, 0, 1})
    ->Args({5000, 0, 0, 4})
    ->Unit(benchmark::kMicrosecond);

void BM_SdlFrame(benchmark::State& state, const char* driver) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  std::string error;
  auto window = SdlWindow::Open(SdlWindow::Config{}, error);
  if (!window) {
    state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
    return;
  }
  window->SetVSync(false);
  state.SetLabel(window->rendererName());
  {
    SdlGraphics graphics(window->renderer());
    Engine engine;
    engine.AddSystem(std::make_unique<Renderer>(graphics));
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Frame() runs the simulation and queues every draw (engine_us); Present() hands the
    // queue to the driver, which rasterises (in software under Xvfb) and shows it.
    Measure(state, engine, [&] {
      SDL_PumpEvents();
      graphics.Present();
    });
    state.counters["batches"] = graphics.batchesLastFrame();
  }
}
BENCHMARK_CAPTURE(BM_SdlFrame, default, "")
    ->ArgNames({"sprites", "particles"})
    ->Args({0, 0})
    ->Args({5000, 0})
    ->Args({2000, 2000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SdlFrame, software, "software")
    ->ArgNames({"sprites", "particles"})
    ->Args({5000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
