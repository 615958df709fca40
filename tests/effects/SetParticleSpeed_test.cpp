// Particle start speed follows the current wave's enemy speed, changed only when it differs
// from the last one applied; without a running spawner nothing happens.
#include <gtest/gtest.h>

#include "effects/SetParticleSpeed.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineTest.h"

namespace {

class SetParticleSpeedTest : public EngineTest {
 protected:
  SetParticleSpeedTest() {
    GameObject* o = GameObject::Create("Wind");
    system = o->AddComponent<ParticleSystem>();
    system->startSpeed = ParticleRange(2.0f, 3.0f);
    pace = o->AddComponent<SetParticleSpeed>();
    pace->system = system;
    pace->multiplier = 1.5f;
  }
  void Spawner(float enemySpeed) {
    GameObject* o = GameObject::Create("Spawner");
    spawner = o->AddComponent<EnemySpawner>();
    spawner->SetEnabled(false);  // the test sets the wave
    spawner->waves = {Wave{}};
    spawner->currentWave.enemySpeed = enemySpeed;
    EnemySpawner::instance = spawner;
  }
  ParticleSystem* system = nullptr;
  SetParticleSpeed* pace = nullptr;
  EnemySpawner* spawner = nullptr;
};

TEST_F(SetParticleSpeedTest, FollowsTheWaveSpeedOnlyWhenItChanges) {
  pace->FixedUpdate();  // no spawner yet: the configured range stays
  EXPECT_EQ(system->startSpeed.min, 2.0f);
  EXPECT_EQ(system->startSpeed.max, 3.0f);

  Spawner(0.0f);
  pace->FixedUpdate();
  EXPECT_EQ(system->startSpeed.max, 3.0f) << "a first wave at speed 0 matches the starting 0";

  spawner->currentWave.enemySpeed = 4.0f;
  pace->FixedUpdate();
  EXPECT_EQ(system->startSpeed.min, 6.0f);
  EXPECT_EQ(system->startSpeed.max, 6.0f);
  EXPECT_EQ(pace->previousSpeed, 4.0f);

  system->startSpeed = ParticleRange(1.0f);  // a later wave at the same speed leaves this alone
  pace->FixedUpdate();
  EXPECT_EQ(system->startSpeed.max, 1.0f);
}

}  // namespace
