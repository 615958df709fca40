// Each world's real boss, brought in by its wave: it holds its place inside the screen for
// its whole pattern, fires shots and beams, and the world ends only once it is shot down.
#include <memory>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "content/game/GameScene.h"
#include "content/kit/Kit.h"
#include "core/Airplane.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "shared/Worlds.h"
#include "support/EngineTest.h"

namespace {

class BossContentTest : public EngineTest, public testing::WithParamInterface<const char*> {
 protected:
  BossContentTest() {
    Settings::UseInMemory();
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    // A fixed seed makes the random draws repeat from run to run.
    Random::InitState(7);
  }

  // Returns the first tagged enemy that has a Boss and is not already being destroyed, or null
  // while there is none, which the waiting loop below relies on.
  static Boss* FindBoss() {
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy")) {
      if (auto* b = o->GetComponent<Boss>(); b && !o->destroying()) return b;
    }
    return nullptr;
  }
  // Names of the boss's fire now in the scene.
  static void Note(std::set<std::string>& fired, const std::string& world) {
    // The kind is stored without the world, so one expected set serves each world:
    // "BossShotAtlantis(Clone)" goes in as "BossShot". The set gathers over frames, because a shot
    // and a beam need not be in the scene together.
    for (const char* kind : {"BossShot", "BossLaser"}) {
      if (GameObject::Find(kind + world + "(Clone)")) fired.insert(kind);
    }
  }
};

TEST_P(BossContentTest, HoldsItsPlaceThroughItsPatternAndTheWorldEndsOnItsDeath) {
  std::string world = GetParam();
  ContentOptions options;
  options.world = world;
  options.startOnBoss = true;
  RegisterContent(engine, options);
  engine.LoadSceneNow(kGameSceneName);
  Step();
  Ref<EnemySpawner> spawner = EnemySpawner::instance;
  ASSERT_TRUE(spawner);

  Ref<Boss> boss;
  // Gives up after 600 frames, so a boss that never comes fails the assertion below instead of
  // hanging the test.
  for (int f = 0; f < 10 * 60 && !boss; ++f) {
    Step();
    boss = FindBoss();
  }
  ASSERT_TRUE(boss) << "the boss wave brings it in";
  EXPECT_EQ(boss->gameObject()->name, "Boss" + world + "(Clone)");
  Ref<Transform> body = boss->transform()->Find("Body");
  ASSERT_TRUE(body);
  float last = boss->bossTicks.back().timet;
  std::set<std::string> fired;
  float minX = 1e9f, maxX = -1e9f;
  // Runs 5 past the time of the last tick, so that the tick has time to play. The handle turns
  // false if the boss goes, which ends the loop early and fails the assertion after it.
  while (boss && boss->age() < last + 5.0) {
    // A shielded player, so that the run lasts the whole pattern.
    if (Airplane::instance) Airplane::instance->invinsible = true;
    Step();
    Note(fired, world);
    // The step may have removed the boss, so this is asked again before its body is read.
    if (!boss) break;
    float x = body->position().x;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    EXPECT_NEAR(boss->transform()->eulerAngles().z, 270.0f, 0.01f) << "it never turns to home";
  }
  ASSERT_TRUE(boss) << "it must not leave by the left edge or any other way";
  EXPECT_EQ(boss->i, static_cast<int>(boss->bossTicks.size())) << "the whole pattern played";
  EXPECT_EQ(fired, (std::set<std::string>{"BossLaser", "BossShot"}));
  const BossData::World look = GameData::Load().bosses.worlds[static_cast<size_t>(Worlds::Find(world)->index)];
  // The position is the body's middle, so half the drawn width is needed to find its edges: a size
  // of 4 at scale 0.5 reaches 1 to each side. The screen's middle is x 0.
  float halfWidth = look.size.x * look.scale * 0.5f;
  EXPECT_GT(minX - halfWidth, 0.0f) << "it stays on the right half";
  EXPECT_LT(maxX + halfWidth, Kit::kViewHalfWidth) << "and inside the screen";
  EXPECT_FALSE(spawner->endOfGame);

  boss->GetComponent<Enemy>()->TakeDamage(1.0e7f, true);
  // The menu does not have to come at once: the loop allows up to 900 frames and stops as soon as
  // it is there.
  for (int f = 0; f < 15 * 60 && engine.activeSceneName() != "Menu"; ++f) Step();
  EXPECT_EQ(engine.activeSceneName(), "Menu") << "the world ends with its boss";
}

INSTANTIATE_TEST_SUITE_P(Worlds, BossContentTest, testing::Values("Overworld", "Atlantis", "Overearth", "Russia"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
