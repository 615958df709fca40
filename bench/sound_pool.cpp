// Sound requests to the game's pool of sound players (the audio manager of the single-player
// scene, with the null audio output), arriving faster than the clips end: the pool stays busy,
// so some requests are served and the rest are dropped. Each iteration is one 60 fps frame:
// a burst of requests (timed and counted), then the frame itself (neither timed nor counted),
// which gives back the players whose clips are over. The requests mix the game's own sounds,
// short gun shots to long wind-downs, half of them placed at the airplane.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "content/Content.h"
#include "audio/AudioManager.h"
#include "shared/Sound.h"
#include "audio/SoundPlayer.h"
#include "content/Content.h"
#include "content/game/GameScene.h"
#include "core/Airplane.h"
#include "enemies/EnemySpawner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/Renderer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"

namespace {

int Busy(const AudioManager& manager) {
  int n = 0;
  for (const auto& p : manager.list) n += (p && p->isPlaying) ? 1 : 0;
  return n;
}

void BM_SoundPool(benchmark::State& state) {
  const int requestsPerFrame = static_cast<int>(state.range(0));
  ContentOptions options;
  HeadlessGame game(options);
  Engine& engine = game.engine;
  // No waves: the requests below are the only ones the pool receives.
  if (EnemySpawner::instance) EnemySpawner::instance->canSpawn = false;

  HeadlessRunner runner(engine, 1.0 / 60.0);
  runner.Step(3);
  AudioManager* manager = AudioManager::instance.get();
  Airplane* plane = Airplane::instance.get();
  if (!manager || !plane) {
    state.SkipWithError("the game scene has no audio manager or airplane");
    return;
  }
  const std::vector<const Sound*> sounds = {
      &plane->miniGun.gunShot, &plane->pistol.gunShot, &plane->cannon.gunShot, &plane->miniGun.windUp,
      &plane->miniGun.windDown, &plane->healthGain,    &plane->nitroPowerup,   &plane->streakStart,
      &plane->streakEnd,
  };
  Transform* at = plane->transform();

  // A few seconds of load first, so that the pool, the routine list and the audio system's
  // list of sources have reached their working size.
  size_t next = 0;
  auto burst = [&] {
    for (int i = 0; i < requestsPerFrame; ++i, ++next) {
      manager->PlaySound(*sounds[next % sounds.size()], (next & 1) ? at : nullptr);
    }
  };
  for (int f = 0; f < 180; ++f) {
    burst();
    runner.Step();
  }

  long long requests = 0, served = 0, allocations = 0, servedAllocating = 0, busyBefore = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    int before = Busy(*manager);
    busyBefore += before;
    CallCost cost = MeasureCall(burst);
    long long used = cost.allocations;
    double t = cost.seconds;
    state.SetIterationTime(t);
    seconds += t;
    allocations += used;
    requests += requestsPerFrame;
    // Players only come back during a frame, so the rise in busy players is the number served.
    int servedNow = Busy(*manager) - before;
    served += servedNow;
    if (servedNow > 0 && used > 0) ++servedAllocating;
    runner.Step();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_request"] = seconds * 1e9 / static_cast<double>(requests);
  state.counters["allocs_per_request"] = static_cast<double>(allocations) / static_cast<double>(requests);
  state.counters["allocs_per_served"] = served ? static_cast<double>(allocations) / static_cast<double>(served) : 0.0;
  state.counters["served_fraction"] = static_cast<double>(served) / static_cast<double>(requests);
  state.counters["busy_players_at_burst"] = static_cast<double>(busyBefore) / frames;
  state.counters["bursts_allocating"] = static_cast<double>(servedAllocating);
}
// Requests per frame; a minute of frames each. Both keep the 16 players busy: at 4 a frame
// some requests still find a free player most frames, at 16 nearly all are dropped.
BENCHMARK(BM_SoundPool)->Arg(4)->Arg(16)->Iterations(3600)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
