/*
 * Update starts a routine whenever canSpawn is set; the routine clears the flag, places one random
 * pickup and sets it again after its wait.
 */
#include "enemies/PowerupSpawner.h"

#include "shared/ScreenBounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"

void PowerupSpawner::Start() {
  if (auto corner = ScreenTopRight()) screenBounds = *corner;
}

void PowerupSpawner::Update() {
  if (canSpawn) StartRoutine(spawnPowerup());
}

Routine PowerupSpawner::spawnPowerup() {
  // Cleared ahead of the empty-pool return, so with no powerups it stays false and Update starts
  // no further routine.
  canSpawn = false;
  // An empty pool leaves the spawner idle rather than drawing from nothing.
  if (powerups.empty()) co_return;
  const Template* chosen = powerups[static_cast<size_t>(Random::Range(0, static_cast<int>(powerups.size())))];
  float y = Random::Range(-screenBounds.y, screenBounds.y);
  Instantiate(chosen, glm::vec3(screenBounds.x + 1.0f, y, 0.0f), Mathf::Identity());
  // The integer range leaves out its upper end: 10 gives waits of 10 to 14 seconds.
  co_await Wait(static_cast<float>(Random::Range(timeBetweenSpawns, timeBetweenSpawns + 5)));
  canSpawn = true;
}
