/*
 * Starts one timed spawn at a time, with canSpawn as the latch between Update and the routine.
 */
#include "enemies/ParachuterSpawner.h"

#include "core/Game.h"
#include "shared/ScreenBounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"

void ParachuterSpawner::Start() {
  if (auto corner = ScreenTopRight()) screenBounds = *corner;
}

bool ParachuterSpawner::RunWantsMore() {
  const Game* game = Game::instance.get();
  // Doubling the sum avoids a rounded half: with a maximum of 15, holding 7 still spawns (14 < 15)
  // and 8 does not.
  return game && (game->currentUpgrades + game->upgradesLeft) * 2 < game->maxUpgrades;
}

void ParachuterSpawner::Update() {
  if (!canSpawn || !RunWantsMore()) return;
  canSpawn = false;
  StartRoutine(spawn());
}

Routine ParachuterSpawner::spawn() {
  float y = Random::Range(-screenBounds.y, screenBounds.y);
  // Exactly at the edge: the "Bounds" edge beyond it must leave room for a whole parachuter.
  if (cube) Instantiate(cube, glm::vec3(screenBounds.x, y, 0.0f), Mathf::Identity());
  co_await Wait(timeBetweenSpawns);
  canSpawn = true;
}
