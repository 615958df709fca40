/*
 * Fires bullets at enemies, at the edge of the field and at the airplane, and checks who is hurt,
 * which bullets survive and what is heard. Fire and Block place bullets and targets by hand, and
 * the outcome comes only once Step runs the physics. A bullet can be destroyed during a step, so
 * the tests hold it through a Ref, which tests false once the bullet is gone.
 */
#include <memory>

#include <gtest/gtest.h>

#include "audio/SoundPlayer.h"
#include "core/Airplane.h"
#include "core/Bullet.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "frontend/UpgradeButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/RunTest.h"

namespace {

// Bullets are real bodies here: the contacts come from the physics step.
class BulletTest : public RunTest {
 protected:
  BulletTest() { hitEffect = engine.RegisterTemplate(Template{"HitEffect", [](GameObject&) {}}); }

  // The damage argument counts only for an enemy bullet; for a player bullet it is ignored.
  Bullet* Fire(glm::vec2 from, glm::vec2 velocity, bool enemyBullet, float damage = 0.0f) {
    GameObject* o = GameObject::Create("Bullet");
    o->transform()->SetPosition(glm::vec3(from, 0.0f));
    auto* body = o->AddComponent<Rigidbody2D>();
    // Without gravity a shot keeps its height, so one fired at y = 3 meets the edge at y = 3.
    body->SetGravityScale(0.0f);
    body->SetContinuous(true);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = glm::vec2(0.3f, 0.1f);
    box->isTrigger = true;
    auto* bullet = o->AddComponent<Bullet>();
    // A player bullet took the airplane's damage as it woke; an enemy bullet keeps its own.
    bullet->enemyBullet = enemyBullet;
    if (enemyBullet) bullet->damage = damage;
    bullet->hitEffect = hitEffect;
    bullet->hitEffectSFX = SoundOf({0.5f});
    bullet->shieldImpact = SoundOf({0.5f});
    body->SetVelocity(velocity);
    return bullet;
  }

  // The tag gives a block its role: the edge of the field is nothing more than a collider tagged
  // "Bounds".
  static GameObject* Block(const char* name, const char* tag, glm::vec2 at, glm::vec2 size) {
    GameObject* o = GameObject::Create(name);
    o->tag = tag;
    o->transform()->SetPosition(glm::vec3(at, 0.0f));
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return o;
  }

  static Enemy* MakeEnemy(const char* name, glm::vec2 at) {
    GameObject* o = Block(name, "Enemy", at, glm::vec2(1.0f));
    auto* enemy = o->AddComponent<Enemy>();
    enemy->health = 100.0f;
    // Keeps the enemy where it was placed, so the distances in the tests hold.
    enemy->moveSpeed = 0.0f;
    enemy->shootRate = 0.0f;
    return enemy;
  }

  const Template* hitEffect = nullptr;
};

TEST_F(BulletTest, APlayerBulletPassesThroughEnemiesDamagingEachAndBurstsAtTheBounds) {
  BuildRun();
  game->bulletDamage->upgradePoints = 2;
  // Has to come before Fire, since the bullet takes its damage from the airplane as it wakes.
  plane->Upgrade();
  ASSERT_FLOAT_EQ(plane->bulletDamage, 15.0f);
  Enemy* first = MakeEnemy("First", {0.0f, 3.0f});
  Enemy* second = MakeEnemy("Second", {2.0f, 3.0f});
  Block("Edge", "Bounds", {6.0f, 3.0f}, glm::vec2(1.0f, 20.0f));
  Ref<Bullet> bullet = Fire({-3.0f, 3.0f}, {20.0f, 0.0f}, false);
  EXPECT_FLOAT_EQ(bullet->damage, 15.0f);

  Ref<Enemy> a(first), b(second);
  for (int i = 0; i < 60 && bullet; ++i) {
    Step();
    // The second enemy's box ends at x = 2.5, so past 3 the bullet has left both. A health of 85
    // then means one hit of 15 each, not one for every frame of overlap.
    if (bullet && bullet->transform()->position().x > 3.0f) {
      EXPECT_FLOAT_EQ(a->health, 85.0f);
      EXPECT_FLOAT_EQ(b->health, 85.0f);
    }
  }
  EXPECT_FALSE(bullet);
  ASSERT_TRUE(a && b);
  EXPECT_FLOAT_EQ(a->health, 85.0f);
  EXPECT_FLOAT_EQ(b->health, 85.0f);
  // A single burst, so passing through the enemies made none.
  EXPECT_EQ(Count("HitEffect(Clone)"), 1);
  // The burst's sound plays where the bullet met the edge, on the first player of the pool.
  EXPECT_TRUE(pool.players[0]->isPlaying);
  // The edge is centred on 6 and 1 wide, so its near face is at 5.5. The tolerance leaves room for
  // the third of a unit the bullet travels each frame.
  EXPECT_NEAR(pool.players[0]->transform()->position().x, 5.5f, 0.7f);
  EXPECT_NEAR(pool.players[0]->transform()->position().y, 3.0f, 0.01f);
}

TEST_F(BulletTest, BulletsLeaveTheirOwnSideAlone) {
  BuildRun();
  Enemy* enemy = MakeEnemy("Enemy", {-3.0f, 0.0f});
  Ref<Bullet> enemyShot = Fire({0.0f, 0.0f}, {-10.0f, 0.0f}, true, 15.0f);
  Ref<Enemy> target(enemy);
  // At 10 units a second, 20 frames carry the shot to about x = -3.3, inside the enemy's box from
  // -3.5 to -2.5.
  Step(20);  // through the enemy, not yet at the airplane
  ASSERT_TRUE(enemyShot);
  EXPECT_FLOAT_EQ(target->health, 100.0f);

  // Fired without speed on the airplane's own position, so it stays in place there for all five
  // frames.
  Ref<Bullet> ownShot = Fire(plane->transform()->position(), {0.0f, 0.0f}, false);
  Step(5);
  EXPECT_TRUE(ownShot);
  EXPECT_FLOAT_EQ(plane->health, 100.0f);
}

TEST_F(BulletTest, AnEnemyBulletOnTheAirplaneHurtsItOrMeetsTheShieldAndIsGone) {
  struct Case {
    const char* name;
    bool invincible, nitro;
    float health;
    bool shieldSound;
  };
  const Case cases[] = {
      {"open", false, false, 85.0f, false},
      {"shielded", true, false, 100.0f, true},
      {"shielded during nitro", true, true, 100.0f, false},  // destroyed silently
  };
  for (const Case& c : cases) {
    BuildRun();
    plane->invinsible = c.invincible;
    game->nitro = c.nitro;
    glm::vec3 at = plane->transform()->position();
    Ref<Bullet> shot = Fire({at.x + 4.0f, at.y}, {-20.0f, 0.0f}, true, 15.0f);
    // Copied while the bullet exists, because the sound is looked up after the bullet is gone.
    Sound shieldImpact = shot->shieldImpact;
    Step(30);
    EXPECT_FALSE(shot) << c.name;
    EXPECT_FLOAT_EQ(plane->health, c.health) << c.name;
    EXPECT_EQ(Playing(shieldImpact), c.shieldSound) << c.name;
    // An open hit must leave the sound pool idle too; only the shield outside nitro uses a player.
    EXPECT_EQ(pool.busy(), c.shieldSound ? 1 : 0) << c.name;
  }
}

}  // namespace
