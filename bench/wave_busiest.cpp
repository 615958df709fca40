// The busiest wave of the hardest world ("Russia", the wave with the most enemies), played
// headless at 60 frames per second through the real content, with the player holding the
// minigun's trigger and sweeping the pointer up and down, and with the rest of a full sky
// in it: the world's boss, the four powerups and two parachuters. Those are made from their
// templates by name ("BossRussia", "PowerupHealth", "PowerupShield", "PowerupNitro",
// "PowerupCoin", "Parachuter"), and made again whenever one has gone (shot down, collected,
// drifted off), so that they are there for the whole measurement; a name the content does
// not have is left out, and the label says which were in. Reports the time per frame
// (us_per_frame) and the heap allocations per frame, both overall and in the frames in which
// no object was created or removed (allocs_per_quiet_frame: the steady simulation of flying,
// shooting checks, health bars, physics, routines, layout and drawing).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "content/Content.h"
#include "content/Content.h"
#include "content/game/GameScene.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "enemies/EnemySpawner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Ref.h"
#include "platform/log/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/Renderer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"

namespace {

int BusiestWave(const EnemySpawner& spawner) {
  int best = 0;
  for (size_t i = 0; i < spawner.waves.size(); ++i) {
    if (spawner.waves[i].enemyCount > spawner.waves[static_cast<size_t>(best)].enemyCount) best = static_cast<int>(i);
  }
  return best;
}

// One of the extra cast kept in the sky: its template, where it comes in, and the object
// made from it last.
struct Guest {
  const char* name;
  glm::vec3 at;
  const Template* from = nullptr;
  Ref<GameObject> object;
};

std::array<Guest, 7> Guests() {
  return {{{"BossRussia", {7.5f, 0.0f, 0.0f}},
           {"PowerupHealth", {6.0f, 3.0f, 0.0f}},
           {"PowerupShield", {4.0f, -3.0f, 0.0f}},
           {"PowerupNitro", {2.0f, 2.0f, 0.0f}},
           {"PowerupCoin", {0.0f, -2.0f, 0.0f}},
           {"Parachuter", {5.0f, 4.0f, 0.0f}},
           {"Parachuter", {1.0f, 4.5f, 0.0f}}}};
}

// Makes again each guest that has gone; returns how many are in the sky now.
int KeepGuests(std::array<Guest, 7>& guests) {
  int present = 0;
  for (Guest& g : guests) {
    if (!g.from) continue;
    if (!g.object || !g.object->activeInHierarchy()) g.object = Instantiate(g.from, g.at);
    present += g.object ? 1 : 0;
  }
  return present;
}

// The objects alive now, to tell whether a frame created or removed any.
void Snapshot(const Engine& engine, std::vector<const GameObject*>& out) {
  out.clear();
  for (const auto& o : engine.objects()) out.push_back(o.get());
}

void BM_BusiestWave(benchmark::State& state) {
  ContentOptions options;
  options.world = "Russia";
  options.gun = "Minigun";
  HeadlessGame game(options);
  Engine& engine = game.engine;

  // The busiest wave over and over, so that the whole measurement is that wave.
  EnemySpawner* spawner = EnemySpawner::instance.get();
  Wave busiest = spawner->waves[static_cast<size_t>(BusiestWave(*spawner))];
  Wave end = spawner->waves.back();
  spawner->waves.assign(50, busiest);
  spawner->waves.push_back(end);
  spawner->currentWaveIndex = 0;
  spawner->currentWave = busiest;

  HeadlessRunner runner(engine, 1.0 / 60.0);
  auto aim = [&](int frame) {
    float t = static_cast<float>(frame) / 60.0f;
    float y = 0.5f + 0.4f * std::sin(t * 1.7f);
    runner.input().MoveTo(glm::vec2(Screen::width() * 0.8f, Screen::height() * y));
  };
  runner.input().Press();
  int frame = 0;
  // Into the wave: past the calm and the first few enemies.
  while (frame < 60 * 3) {
    aim(frame++);
    if (Airplane::instance) Airplane::instance->invinsible = true;
    runner.Step();
  }

  std::array<Guest, 7> guests = Guests();
  std::string covered;
  for (Guest& g : guests) {
    g.from = engine.FindTemplate(g.name);
    if (g.from && covered.find(g.name) == std::string::npos) covered += (covered.empty() ? "" : " ") + std::string(g.name);
  }
  state.SetLabel(covered.empty() ? "wave and minigun only" : "with " + covered);
  // Ten seconds more with the whole cast before measuring, so that storage kept between
  // frames (routine frames, contact lists) has grown to what this sky needs; the figures
  // are those of the steady game, not of its first moments.
  while (frame < 60 * 13) {
    aim(frame++);
    if (Airplane::instance) Airplane::instance->invinsible = true;
    KeepGuests(guests);
    runner.Step();
  }

  std::vector<const GameObject*> before, after;
  before.reserve(4096);
  after.reserve(4096);
  long long allocations = 0, quietAllocations = 0;
  long long frames = 0, quietFrames = 0, quietFramesAllocating = 0, enemiesSeen = 0, guestsSeen = 0;
  int peakEnemies = 0;
  double seconds = 0.0;
  // SKYFRAY_ALLOCATION_STACKS=1 prints where each allocating quiet frame allocated.
  const bool printStacks = std::getenv("SKYFRAY_ALLOCATION_STACKS") != nullptr;
  for (auto _ : state) {
    aim(frame++);
    if (Airplane::instance) Airplane::instance->invinsible = true;
    // Before the guests are made again, so that a frame that starts one is not a quiet one.
    Snapshot(engine, before);
    guestsSeen += KeepGuests(guests);
    alloc_count::stacks.kept = 0;
    alloc_count::stacks.recording = printStacks;
    CallCost cost = MeasureCall([&] { runner.Step(); });
    alloc_count::stacks.recording = false;
    long long used = cost.allocations;
    state.SetIterationTime(cost.seconds);
    seconds += cost.seconds;
    Snapshot(engine, after);
    allocations += used;
    ++frames;
    if (before == after) {
      quietAllocations += used;
      ++quietFrames;
      if (used > 0) ++quietFramesAllocating;
      if (used > 0 && printStacks) {
        std::fprintf(stderr, "=== quiet frame %d made %lld allocations\n", frame, used);
        alloc_count::stacks.Print();
      }
    }
    int onScreen = Game::instance ? Game::instance->enemiesOnScreen : 0;
    enemiesSeen += onScreen;
    peakEnemies = std::max(peakEnemies, onScreen);
  }
  state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
  state.counters["guests_in_sky"] = static_cast<double>(guestsSeen) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["quiet_frames"] = static_cast<double>(quietFrames) / static_cast<double>(frames);
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
  state.counters["quiet_frames_allocating"] = static_cast<double>(quietFramesAllocating);
  state.counters["waves_started"] = spawner->currentWaveIndex + 1;
  state.counters["enemies_on_screen"] = static_cast<double>(enemiesSeen) / static_cast<double>(frames);
  state.counters["enemies_peak"] = peakEnemies;
  state.counters["objects"] = static_cast<double>(engine.objectCount());
}
// A minute of the wave, one frame per iteration.
BENCHMARK(BM_BusiestWave)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
