#include "effects/SetParticleSpeed.h"

#include "enemies/EnemySpawner.h"
#include "platform/render/ParticleSystem.h"

void SetParticleSpeed::FixedUpdate() {
  // The run's spawner is published only once its world switches it on; until then there is
  // no wave to follow.
  EnemySpawner* spawner = EnemySpawner::instance.get();
  if (!spawner || !spawner->hasCurrentWave() || !system) return;
  const float enemySpeed = spawner->currentWave.enemySpeed;
  if (previousSpeed == enemySpeed) return;
  system->SetStartSpeed(enemySpeed * multiplier);
  previousSpeed = enemySpeed;
}
