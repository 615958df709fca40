// A boss's pattern, its shots and beams, its authoring keys and its hold on the wave that
// brings it in.
#include "support/RunTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Airplane.h"
#include "core/Game.h"
#include "enemies/Boss.h"
#include "enemies/BossLaser.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

class BossTest : public RunTest {
 protected:
  BossTest() {
    shot = engine.RegisterTemplate(Template{"PatternShot", [this](GameObject& root) {
      fired.push_back("shot");
      root.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    }});
    other = engine.RegisterTemplate(Template{"PatternOtherShot", [this](GameObject& root) {
      fired.push_back("other");
      root.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    }});
    laser = engine.RegisterTemplate(Template{"TestLaser", [this](GameObject&) { fired.push_back("laser"); }});
    flash = engine.RegisterTemplate(Template{"PatternFlash", [this](GameObject&) { ++flashes; }});
  }

  // A boss at rest at `at`, its muzzle's right facing back (+x) so that shots fly left.
  Boss* AddBoss(glm::vec3 at, std::vector<BossTick> ticks) {
    GameObject* o = GameObject::Create("Boss");
    o->SetActive(false);
    o->transform()->SetPosition(at);
    GameObject* muzzle = GameObject::Create("ShootPoint", o->transform());
    muzzle->transform()->SetLocalPosition(glm::vec3(-1.0f, 0.0f, 0.0f));
    auto* boss = o->AddComponent<Boss>();
    boss->bossTicks = std::move(ticks);
    boss->bul = shot;
    boss->lase = laser;
    boss->shootPoint = muzzle->transform();
    boss->shootSpeed = 4.0f;
    boss->muzzleFlash = flash;
    o->SetActive(true);
    return boss;
  }

  GameObject* Clone(const char* name) {
    GameObject* o = GameObject::Find(std::string(name) + "(Clone)");
    return o && !o->destroying() ? o : nullptr;
  }

  const Template* shot = nullptr;
  const Template* other = nullptr;
  const Template* laser = nullptr;
  const Template* flash = nullptr;
  std::vector<std::string> fired;
  int flashes = 0;
};

TEST_F(BossTest, PlaysItsPatternOnceInOrderOneTickAFrameFromItsOwnStart) {
  BuildRun();
  // A boss met minutes into a run: the clock is far past every tick's time.
  Step(60 * 60);
  ASSERT_GT(Time::time(), 59.0f);
  Boss* boss = AddBoss(glm::vec3(5.0f, 0.0f, 0.0f), {{0.51f, shot}, {0.51f, other}, {0.51f, laser}, {1.0f, shot}});

  Step(30);
  EXPECT_TRUE(fired.empty()) << "nothing is due before half a second of the boss's own life";
  Step();
  EXPECT_EQ(fired, (std::vector<std::string>{"shot"})) << "one tick a frame, even when three are due";
  Step();
  EXPECT_EQ(fired, (std::vector<std::string>{"shot", "other"}));
  Step();
  EXPECT_EQ(fired, (std::vector<std::string>{"shot", "other", "laser"}));
  Step(60 * 10);
  EXPECT_EQ(fired, (std::vector<std::string>{"shot", "other", "laser", "shot"})) << "the pattern plays once";
  EXPECT_EQ(boss->i, 4);
}

TEST_F(BossTest, AShotFliesAheadWithAFlashAndTheBossKicksBackAndFollowsThePlayersHeight) {
  BuildRun();
  plane->transform()->SetPosition(glm::vec3(-6.0f, 2.0f, 0.0f));
  Boss* boss = AddBoss(glm::vec3(5.0f, 0.0f, 0.0f), {});
  Step();
  EXPECT_FLOAT_EQ(boss->x, 5.0f) << "the home is where it was made";
  float planeY = Airplane::instance->transform()->position().y;
  // Two in one frame: a whole unit of kick.
  boss->Shoot(shot);
  boss->Shoot(shot);
  EXPECT_FLOAT_EQ(boss->transform()->position().x, 6.0f);
  EXPECT_FLOAT_EQ(boss->y, planeY);
  EXPECT_EQ(flashes, 2);
  GameObject* s = Clone("PatternShot");
  ASSERT_NE(s, nullptr);
  Step();
  EXPECT_LT(s->GetComponent<Rigidbody2D>()->velocity().x, 0.0f) << "against the muzzle's right";
  // Eased back by an eighth of the way each frame, and up towards the player's height.
  glm::vec3 p = boss->transform()->position();
  EXPECT_NEAR(p.x, 6.0f - 1.0f / 8.0f, 1e-4f);
  EXPECT_NEAR(p.y, planeY / 8.0f, 1e-4f);
  Step(3 * 60);
  EXPECT_EQ(Clone("PatternShot"), nullptr) << "a shot lives three seconds";
  EXPECT_NEAR(boss->transform()->position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(boss->transform()->position().y, planeY, 1e-3f);
}

TEST_F(BossTest, ALaserRidesOnTheMuzzleWithNoFlashAndGoesAfterThreeSeconds) {
  BuildRun();
  Boss* boss = AddBoss(glm::vec3(5.0f, 0.0f, 0.0f), {});
  Step();
  boss->Shoot(laser);
  GameObject* beam = Clone("TestLaser");
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->transform()->parent(), boss->shootPoint.get());
  EXPECT_EQ(flashes, 0);
  Step(60);
  EXPECT_NEAR(beam->transform()->position().x, boss->shootPoint->position().x, 1e-4f) << "it follows the boss";
  Step(2 * 60 + 1);
  EXPECT_EQ(Clone("TestLaser"), nullptr);
}

TEST_F(BossTest, AuthoringKeysFireAndRecordTheShotBeforeTheLaser) {
  BuildRun();
  Step(120);
  Boss* boss = AddBoss(glm::vec3(5.0f, 0.0f, 0.0f), {});
  boss->create = true;
  int told = 0;
  boss->recorded = [&](const Boss&) { ++told; };
  Step(30);
  input().TapKey(Key::S);
  input().TapKey(Key::A);
  Step();
  ASSERT_EQ(boss->bossTicks.size(), 2u);
  EXPECT_EQ(boss->bossTicks[0].bull, shot);
  EXPECT_EQ(boss->bossTicks[1].bull, laser);
  EXPECT_EQ(boss->bossTicks[0].timet, boss->bossTicks[1].timet);
  EXPECT_NEAR(boss->bossTicks[0].timet, 31.0f / 60.0f, 1e-3f) << "recorded on the boss's own clock";
  EXPECT_EQ(fired, (std::vector<std::string>{"shot", "laser"}));
  EXPECT_EQ(told, 2);
}

// The wave that brings a boss in counts as cleared with one enemy left: the boss must hold
// the world's end until it is shot down.
TEST_F(BossTest, TheWorldEndsOnlyOnceTheBossIsDown) {
  const Template* bossTemplate = engine.RegisterTemplate(Template{"TestBoss", [](GameObject& root) {
    root.tag = "Enemy";
    auto* e = root.AddComponent<Enemy>();
    e->canChase = false;
    root.AddComponent<Boss>()->holdsWave = true;
  }});
  BuildRun("Overworld", [&] {
    Wave boss = MakeWave(1, "boss");
    boss.enemies = {bossTemplate};
    AddSpawner({boss, EndOfWorld()});
  });
  // Handles: a world that ends wrongly leaves the scene, and them with it.
  Ref<EnemySpawner> waves = spawner;
  Step(3 * 60);
  Ref<GameObject> found = GameObject::Find("TestBoss(Clone)");
  ASSERT_TRUE(found);
  EXPECT_EQ(game->enemiesOnScreen, 2);
  Step(20 * 60);
  ASSERT_TRUE(waves && found);
  ASSERT_FALSE(waves->endOfGame) << "the world must wait for its boss";
  EXPECT_EQ(found->GetComponent<Enemy>()->random2, 0.0f) << "a boss never homes";
  found->GetComponent<Enemy>()->TakeDamage(1.0e6f, true);
  Step();
  EXPECT_EQ(game->enemiesOnScreen, 0);
  Step(4 * 60);  // the banner's two seconds and the calm's one
  ASSERT_TRUE(waves);
  EXPECT_TRUE(waves->endOfGame);
}

class BossLaserTest : public RunTest {
 protected:
  // A beam across the airplane's place, or far from it.
  BossLaser* AddBeam(glm::vec3 at) {
    GameObject* o = GameObject::Create("Beam");
    o->SetActive(false);
    o->transform()->SetPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = glm::vec2(30.0f, 0.5f);
    box->isTrigger = true;
    auto* l = o->AddComponent<BossLaser>();
    l->damage = 5.0f;
    l->hitInterval = 0.5f;
    l->warmUp = 0.25f;
    o->SetActive(true);
    return l;
  }
};

TEST_F(BossLaserTest, BurnsAfterItsWarmUpAndAgainWhileTheAirplaneStaysAndIsNotUsedUp) {
  BuildRun();
  plane->canMove = false;
  float start = plane->health;
  BossLaser* beam = AddBeam(plane->transform()->position());
  Step(12);  // 0.2 s: still warming up
  EXPECT_FLOAT_EQ(plane->health, start);
  Step(6);
  // Give or take the airplane's own regeneration.
  EXPECT_NEAR(plane->health, start - 5.0f, 1.0f);
  Step(30);  // half a second later, a second burn
  EXPECT_NEAR(plane->health, start - 10.0f, 1.0f);
  EXPECT_FALSE(beam->gameObject()->destroying());
}

TEST_F(BossLaserTest, HurtsNeitherAnAirplaneOutOfTheBeamNorAShieldedOne) {
  BuildRun();
  plane->canMove = false;
  float start = plane->health;
  AddBeam(plane->transform()->position() + glm::vec3(0.0f, 3.0f, 0.0f));
  Step(60);
  EXPECT_FLOAT_EQ(plane->health, start) << "out of the beam";
  plane->invinsible = true;
  AddBeam(plane->transform()->position());
  Step(60);
  EXPECT_FLOAT_EQ(plane->health, start) << "shielded";
}

}  // namespace
