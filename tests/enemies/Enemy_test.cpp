// An enemy's ways out: shot down, rammed, escaped past the left edge or quietly removed,
// each at most once, and its shooting checks.
#include "support/RunTest.h"

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Bullet.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"

namespace {

// What one enemy paid into the run: 2 × worth + 2 coins and worth points, worth being 10.
constexpr int kCoinReward = 22;
constexpr int kScoreReward = 10;

// The templates raise a counter each time one is built, so explosions and shots are counted when
// made, even if the object is gone by the time a test looks.
class EnemyTest : public RunTest {
 protected:
  EnemyTest() {
    explosion = engine.RegisterTemplate(Template{"CountedExplosion", [this](GameObject&) { ++explosions; }});
    shot = engine.RegisterTemplate(Template{"CountedShot", [this](GameObject& root) {
      ++shots;
      root.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    }});
  }

  Enemy* AddCountedEnemy(glm::vec3 at, float health = 10.0f) {
    Enemy* e = AddEnemy(at, health);
    e->explosionFX = explosion;
    return e;
  }

  // A player bullet at rest where it is made.
  GameObject* AddPlayerBullet(glm::vec3 at) {
    GameObject* o = GameObject::Create("Bullet");
    // Kept inactive while it is put together, so it enters the scene with its place, trigger and
    // Bullet all set.
    o->SetActive(false);
    o->transform()->SetPosition(at);
    o->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = 0.2f;
    c->isTrigger = true;
    o->AddComponent<Bullet>();
    o->SetActive(true);
    return o;
  }

  // Exact sums, for a run that started from nothing: a second payment would show as 44 coins, 20
  // score and 2 destroyed. The enemy's worth must be left at 10.
  void ExpectPaidOnce() {
    EXPECT_EQ(game->coins, kCoinReward);
    EXPECT_EQ(game->score, kScoreReward);
    EXPECT_EQ(game->enemiesDestroyed, 1);
  }
  // An enemy can leave with an explosion and still be unpaid, so explosions are checked apart from
  // this.
  void ExpectUnpaid() {
    EXPECT_EQ(game->coins, 0);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->enemiesDestroyed, 0);
  }

  const Template* explosion = nullptr;
  const Template* shot = nullptr;
  int explosions = 0;
  int shots = 0;
};

// Health is the airplane's, before and after the enemy gets past.
struct EscapeCase {
  const char* name;
  float health;
  bool shielded;
  float healthAfter;
  bool paid;
};

// Escaping costs ten health, 100 to 90, unless the airplane is shielded. The shield stops the
// damage but not the payment.
const EscapeCase kEscapes[] = {
    {"Unshielded", 100.0f, false, 90.0f, true},
    {"Shielded", 100.0f, true, 100.0f, true},
    // The ten damage comes first: 11 becomes 1, which is not above 1, so nothing is paid.
    {"LeftAtOneHealth", 11.0f, false, 1.0f, false},
};

class EscapeTest : public EnemyTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, GettingPastTheLeftEdgeHurtsThePlayerAndPaysOnlyWhileItLives) {
  const EscapeCase& c = GetParam();
  BuildRun();
  plane->health = c.health;
  plane->invinsible = c.shielded;
  // Regeneration would blur the ten points of damage that are measured below.
  plane->healthRegen = 0.0f;
  // Already 0.1 past the left edge, so the first edge test catches it without a flight across the
  // screen.
  Enemy* e = AddCountedEnemy(glm::vec3(-kRight - 0.1f, 1.0f, 0.0f));
  // The Ref turns false once the object is destroyed. The plain pointer e does not, and must not
  // be used after that.
  Ref<GameObject> object = e->gameObject();
  Step(2);

  EXPECT_FALSE(object);
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(game->enemiesOnScreen, 0);
  EXPECT_NEAR(plane->health, c.healthAfter, 0.01f);
  if (c.paid) {
    ExpectPaidOnce();
  } else {
    ExpectUnpaid();
  }
}

INSTANTIATE_TEST_SUITE_P(Escapes, EscapeTest, testing::ValuesIn(kEscapes),
                         [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

struct HitCase {
  const char* name;
  float health;
  float damage;
  bool cannon;
  bool dies;
};

// 10 - 10 leaves exactly 0 and kills, while 10 - 9.5 leaves 0.5 and does not. The cannon's one
// point would leave 99 of 100, yet it kills.
const HitCase kHits[] = {
    {"ToExactlyZero", 10.0f, 10.0f, false, true},
    {"ShortOfZero", 10.0f, 9.5f, false, false},
    {"CannonAtFullHealth", 100.0f, 1.0f, true, true},
};

class HitTest : public EnemyTest, public testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, AHitKillsAtZeroHealthOrWithTheCannon) {
  const HitCase& c = GetParam();
  BuildRun();
  // TakeDamage is not told which gun fired, so the cannon has to be the airplane's current gun
  // when the hit lands.
  if (c.cannon) plane->currentGun = &plane->cannon;
  Enemy* e = AddCountedEnemy(glm::vec3(3.0f, 0.0f, 0.0f), c.health);
  Ref<GameObject> object = e->gameObject();
  Step();
  e->TakeDamage(c.damage, true);
  Step();
  EXPECT_EQ(!object, c.dies);
  EXPECT_EQ(explosions, c.dies ? 1 : 0);
  // A hit that does not kill must leave the enemy counted as on screen.
  EXPECT_EQ(game->enemiesOnScreen, c.dies ? 0 : 1);
  EXPECT_EQ(plane->enemiesEliminated, c.dies ? 1 : 0) << "a kill by a bullet counts for the streak";
}

INSTANTIATE_TEST_SUITE_P(Hits, HitTest, testing::ValuesIn(kHits),
                         [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// The parameter is the chance in percent.
class ShootRateTest : public EnemyTest, public testing::WithParamInterface<float> {};

TEST_P(ShootRateTest, ShootRateIsAPercentChancePerCheckEveryHalfSecond) {
  float rate = GetParam();
  BuildRun();
  Enemy* e = AddEnemy(glm::vec3(5.0f, 0.0f, 0.0f));
  e->shootRate = rate;
  e->bullet = shot;
  runner.RunFor(5.0);
  // A check every 0.5 s and at most a frame: nine or ten in five seconds, the first at once.
  if (rate == 0.0f) {
    EXPECT_EQ(shots, 0);
  } else {
    EXPECT_GE(shots, 9);
    EXPECT_LE(shots, 10);
  }
}

// Only the two ends are tried, where the outcome of each check is certain. A rate in between would
// give a different count from run to run.
INSTANTIATE_TEST_SUITE_P(Rates, ShootRateTest, testing::Values(0.0f, 100.0f),
                         [](const testing::TestParamInfo<float>& info) { return info.param == 0.0f ? "Never" : "Always"; });

// The first three flags set up the ram, the last two fields are what it should do to the airplane
// and its shield.
struct RamCase {
  const char* name;
  bool shielded;
  bool nitro;
  bool intoShield;  // the shield's ring rather than the airplane itself
  float damage;
  bool shieldHit;
};

// Only the unshielded airplane is hurt. Nitro changes just the shield's reaction: its "Hit" state
// is not entered, though the enemy dies and pays all the same.
const RamCase kRams[] = {
    {"IntoTheAirplane", false, false, false, 10.0f, false},
    {"IntoTheShield", true, false, true, 0.0f, true},
    {"IntoTheShieldDuringNitro", true, true, true, 0.0f, false},
    {"IntoTheAirplaneDuringNitro", true, true, false, 0.0f, false},
};

class RamTest : public EnemyTest, public testing::WithParamInterface<RamCase> {
 protected:
  // A shield ring of radius 1.5 around the airplane, tagged "Shield", with an animator
  // that enters "Hit" on the trigger "ShieldHit".
  void AddShield() {
    // A child of the airplane, so the ring moves with it.
    GameObject* s = GameObject::Create("Shield", plane->transform());
    s->tag = "Shield";
    auto* ring = s->AddComponent<CircleCollider2D>();
    ring->radius = 1.5f;
    ring->isTrigger = true;
    auto controller = std::make_shared<AnimatorController>();
    controller->Trigger("ShieldHit").State("Idle", nullptr).State("Hit", nullptr);
    controller->OnTrigger("", "Hit", "ShieldHit");
    auto* animator = s->AddComponent<Animator>();
    animator->controller = controller;
    plane->shieldAnimator = animator;
    plane->shield = s;
  }
};

TEST_P(RamTest, ARamKillsTheEnemyAndHurtsOnlyAnUnshieldedPlayer) {
  const RamCase& c = GetParam();
  BuildRun("Overworld", [this] { AddShield(); });
  plane->invinsible = c.shielded;
  plane->healthRegen = 0.0f;
  Step();  // the shield shows; during nitro it keeps the state it had
  // Set only after a frame with the shield on. Any earlier, nitro would hold the shield in the
  // state it had before it showed.
  game->nitro = c.nitro;
  Step();
  // 1.9 puts the enemy's centre 0.4 outside the ring's radius of 1.5, so it meets the ring and not
  // the airplane. At 0 it sits on the airplane and, with the shield up, inside the ring as well.
  glm::vec3 at = plane->transform()->position() + glm::vec3(c.intoShield ? 1.9f : 0.0f, 0.0f, 0.0f);
  Enemy* e = AddCountedEnemy(at);
  Ref<GameObject> object = e->gameObject();
  Step(3);

  EXPECT_FALSE(object);
  EXPECT_EQ(game->enemiesOnScreen, 0);
  EXPECT_NEAR(plane->health, 100.0f - c.damage, 0.01f);
  EXPECT_EQ(plane->shieldAnimator->IsInState("Hit"), c.shieldHit);
  EXPECT_EQ(plane->enemiesEliminated, 0) << "a ram never counts for the streak";
  // A ram pays the same coins and score as a kill by a bullet; only the streak tells them apart.
  ExpectPaidOnce();
}

INSTANTIATE_TEST_SUITE_P(Rams, RamTest, testing::ValuesIn(kRams),
                         [](const testing::TestParamInfo<RamCase>& info) { return std::string(info.param.name); });

// Touching the shielded airplane and its shield in the same physics step is one death.
TEST_F(RamTest, ARamTouchingTheAirplaneAndItsShieldDiesOnce) {
  BuildRun("Overworld", [this] { AddShield(); });
  plane->invinsible = true;
  Step();
  // The airplane's centre is also the ring's, so both contacts begin together.
  AddCountedEnemy(plane->transform()->position());
  Step(3);
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(game->enemiesOnScreen, 0);
  EXPECT_FLOAT_EQ(plane->health, 100.0f);
  ExpectPaidOnce();
}

TEST_F(EnemyTest, TwoBulletsInOnePhysicsStepKillOnce) {
  BuildRun();
  AddCountedEnemy(glm::vec3(3.0f, 0.0f, 0.0f), 10.0f);
  Step();
  // The bullets have a radius of 0.2 and lie 0.1 above and below the enemy's centre, so both cover
  // it from the start and hit in the same step.
  AddPlayerBullet(glm::vec3(3.0f, 0.1f, 0.0f));
  AddPlayerBullet(glm::vec3(3.0f, -0.1f, 0.0f));
  Step(3);
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(game->enemiesOnScreen, 0);
  ExpectPaidOnce();
  EXPECT_EQ(plane->enemiesEliminated, 1);
}

TEST_F(EnemyTest, AKillFollowedByTheLeftEdgeTestDiesOnce) {
  BuildRun();
  plane->healthRegen = 0.0f;
  // Past the left edge already, so this enemy qualifies for both deaths. The shot comes first and
  // has to win.
  Enemy* e = AddCountedEnemy(glm::vec3(-kRight - 0.5f, 0.0f, 0.0f));
  e->TakeDamage(50.0f, true);
  e->Die(true);  // what the frame's edge test would do to an enemy already shot
  Step();
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(game->enemiesOnScreen, 0);
  EXPECT_FLOAT_EQ(plane->health, 100.0f) << "an enemy shot down costs the player nothing";
  ExpectPaidOnce();
}

TEST_F(EnemyTest, WhileTheAirplaneCannotMoveAndIsDeadEnemiesLeaveQuietly) {
  BuildRun();
  Enemy* e = AddCountedEnemy(glm::vec3(3.0f, 0.0f, 0.0f));
  Ref<GameObject> object = e->gameObject();
  Step();
  // Both are set by hand, without KillPlane, to get a dead airplane that also cannot move. In this
  // state enemies vanish with no explosion, but must still be taken off the on-screen count.
  plane->canMove = false;
  plane->health = 0.0f;
  Step();
  EXPECT_FALSE(object);
  EXPECT_EQ(explosions, 0);
  EXPECT_EQ(game->enemiesOnScreen, 0);
  ExpectUnpaid();
}

// After an ordinary death the airplane is hidden a second later; enemies fly off to the
// left and explode at the edge, paying nothing.
TEST_F(EnemyTest, AfterAnOrdinaryDeathEnemiesFlyOffAndExplodeUnpaid) {
  BuildRun();
  Enemy* e = AddCountedEnemy(glm::vec3(0.0f, 2.0f, 0.0f));
  // At speed 6 the 3.2 s of this test allow for 19.2 units of flight, enough to reach the left
  // edge from the middle.
  e->moveSpeed = 6.0f;
  e->rotation = glm::vec3(0.0f, 0.0f, -90.0f);
  Ref<GameObject> object = e->gameObject();
  KillPlane();
  runner.RunFor(1.2);
  ASSERT_FALSE(plane->gameObject()->activeSelf());
  ASSERT_TRUE(object);
  // The same heading as the -90 given above: angles read back run from 0 to 360.
  EXPECT_NEAR(object->transform()->eulerAngles().z, 270.0f, 0.01f);
  runner.RunFor(2.0);
  EXPECT_FALSE(object);
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(game->enemiesOnScreen, 0);
  ExpectUnpaid();
}

TEST_F(EnemyTest, AChaserTurnsItsNoseToThePlayerAndClosesIn) {
  BuildRun();
  // The last argument makes this enemy a chaser.
  Enemy* e = AddEnemy(glm::vec3(4.0f, 3.0f, 0.0f), 10.0f, 1);
  e->moveSpeed = 3.0f;
  glm::vec3 start = e->transform()->position();
  Step(30);
  glm::vec3 target = plane->transform()->position();
  glm::vec3 here = e->transform()->position();
  // Thirty frames at speed 3 are 1.5 units of flight. Asking for more than 1 leaves some room for
  // the turn towards the player.
  EXPECT_LT(glm::distance(here, target), glm::distance(start, target) - 1.0f);
  // The nose points along the enemy's local down, so up is negated. A dot product above 0.99 means
  // it is within about 8 degrees of the player.
  glm::vec3 down = -e->transform()->up();
  EXPECT_GT(glm::dot(down, glm::normalize(target - here)), 0.99f);
}

TEST_F(EnemyTest, AStraightFlyerOnTheSinePathWithNoIntensityFliesLevel) {
  BuildRun();
  Enemy* e = AddEnemy(glm::vec3(4.0f, 1.0f, 0.0f));
  // Puts the enemy on the sine path; with the intensity at 0 the wave has no height, so y must
  // stay exactly where it began.
  e->random3 = 2.0f;
  e->sinIntensity = 0.0f;
  e->moveSpeed = 2.0f;
  Step(30);
  EXPECT_FLOAT_EQ(e->transform()->position().y, 1.0f);
  EXPECT_NEAR(e->transform()->eulerAngles().z, 270.0f, 0.01f);
  // Half a second at speed 2 is one unit to the left, from 4 to 3.
  EXPECT_NEAR(e->transform()->position().x, 4.0f - 2.0f * 30.0f / 60.0f, 0.01f);
}

}  // namespace
