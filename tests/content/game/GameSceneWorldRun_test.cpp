// Each world of the real content played from its first wave to its end by a perfect
// player, who downs every enemy as soon as it shows and continues at every stage choice;
// the last foe is the world's boss.
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/game/GameScene.h"
#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "frontend/WorldSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "support/EngineTest.h"

namespace {

class WorldRunTest : public EngineTest, public testing::WithParamInterface<const char*> {
 protected:
  WorldRunTest() {
    Settings::UseInMemory();
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    Random::InitState(99);
  }

  // Objects already being destroyed are passed over, so a downed enemy is not hit again, and so
  // are tagged objects without an Enemy component.
  void ShootEverything() {
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy")) {
      if (o->destroying()) continue;
      if (auto* e = o->GetComponent<Enemy>()) e->TakeDamage(1.0e6f, true);
    }
  }
};

TEST_P(WorldRunTest, IsPlayedToItsEndAndUnlocksTheNextWorld) {
  std::string world = GetParam();
  ContentOptions options;
  options.world = world;
  RegisterContent(engine, options);
  // The saved list is set before the scene loads. The end of the test searches it for the next
  // world.
  Settings::SetString("UnlockedWorlds", ", Central Park");
  engine.LoadSceneNow(kGameSceneName);
  Step();

  // Only the chosen world's spawner woke, so the instance is that one.
  ASSERT_TRUE(EnemySpawner::instance);
  EXPECT_EQ(EnemySpawner::instance->gameObject()->name, "EnemySpawner " + world);
  int activeSpawners = 0;
  for (const Ref<GameObject>& s : WorldSettings::instance->enemySpawners) activeSpawners += s->activeSelf() ? 1 : 0;
  EXPECT_EQ(activeSpawners, 1);
  GameObject* scenery = GameObject::Find("Scenery " + world);
  ASSERT_NE(scenery, nullptr);

  // A handle: the spawner goes with the scene when the world ends.
  Ref<EnemySpawner> spawner = EnemySpawner::instance;
  // This is the last valid index, not the number of waves: with 5 entries it is 4, and
  // currentWaveIndex may reach 4 but not 5.
  int waves = static_cast<int>(spawner->waves.size()) - 1;
  int enemies = 0;
  for (const Wave& w : spawner->waves) enemies += w.enemyCount;

  int frames = 0;
  // 28,800 frames, or eight minutes at 60 a second. A run that gets stuck ends here and fails the
  // menu assertion instead of looping for ever.
  const int kMaxFrames = 60 * 60 * 8;
  int bossesMet = 0;
  while (engine.activeSceneName() != "Menu" && frames < kMaxFrames) {
    if (Airplane::instance) Airplane::instance->invinsible = true;
    // Bosses are counted before ShootEverything runs. A boss downed in this pass is being
    // destroyed in the next and is skipped there, so the count passes 1 only if a boss outlives
    // the damage or a second one comes.
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy")) {
      if (o->destroying() || !o->GetComponent<Boss>()) continue;
      ++bossesMet;
      EXPECT_EQ(o->name, "Boss" + world + "(Clone)");
      EXPECT_TRUE(spawner && !spawner->endOfGame) << "the world ends after its boss, not with it";
    }
    ShootEverything();
    // The spawner's stage choice needs an answer from the player, so the test gives it here each
    // time it comes up.
    if (spawner && spawner->phase() == EnemySpawner::Phase::StageChoice) Game::instance->ContinueGame();
    Step();
    ++frames;
    // The handle is empty once the scene is gone, and the index is only checked while the world is
    // still being played.
    if (!spawner || spawner->endOfGame) continue;
    ASSERT_LE(spawner->currentWaveIndex, waves) << "no entry is read past the end";
  }
  ASSERT_EQ(engine.activeSceneName(), "Menu") << "still playing after " << frames << " frames";
  EXPECT_EQ(bossesMet, 1) << "one boss, met once";
  EXPECT_GT(frames, 60 * 30) << "the world has its waves to play";
  std::string next = EnemySpawner::NextWorld(world);
  // An empty name means that no world follows this one, so there is no unlocking to look for.
  if (!next.empty()) {
    EXPECT_NE(Settings::GetString("UnlockedWorlds").find(next), std::string::npos);
  }
  EXPECT_NE(Settings::GetString("CompletedWorlds").find(EnemySpawner::CompletedEntry(world)), std::string::npos);
  // The bound comes from the wave data: 40 enemies in all would require more than 80 coins.
  EXPECT_GT(Settings::GetInt("Coins"), enemies * 2) << "every enemy of the world paid its reward";
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldRunTest, testing::Values("Overworld", "Atlantis", "Overearth", "Russia"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
